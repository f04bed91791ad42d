# An HTTP server for the tests of sprites added from URLs: it binds
# 127.0.0.1 on a free port, prints the port, and answers the paths below
# until it is killed. The first argument is a PNG file it serves.
import sys
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

with open(sys.argv[1], "rb") as f:
    png = f.read()


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def reply(self, code, body, headers=()):
        self.send_response(code)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        path, _, query = self.path.partition("?")
        if path == "/strip.png":
            self.reply(200, png)
        elif path == "/slow.png":
            time.sleep(float(query or "1"))
            self.reply(200, png)
        elif path == "/bitmap.bmp":
            self.reply(200, b"BM" + bytes(64))
        elif path == "/truncated.png":
            # A body that ends long before its announced length.
            self.send_response(200)
            self.send_header("Content-Length", str(len(png)))
            self.end_headers()
            self.wfile.write(png[:20])
            self.wfile.flush()
            self.close_connection = True
        elif path == "/elsewhere":
            self.reply(302, b"", [("Location", "ftp://127.0.0.1/strip.png")])
        else:
            self.reply(404, b"no such image")


server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
