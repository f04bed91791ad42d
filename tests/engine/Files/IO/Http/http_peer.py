# A small HTTP (or, given a certificate and key, HTTPS) server for the HTTP
# client's tests: it binds 127.0.0.1 on a free port, prints the port, and
# answers each path below until it is killed.
import json
import ssl
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

lock = threading.Lock()
active = 0
peak = 0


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

    def handle_any(self):
        global active, peak
        path, _, query = self.path.partition("?")
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        if path == "/echo" or path.startswith("/echo/"):
            seen = {
                "path": self.path,
                "method": self.command,
                "agent": self.headers.get("User-Agent"),
                "type": self.headers.get("Content-Type"),
                "length": self.headers.get("Content-Length"),
                "body": body.decode("latin-1"),
                "cookie": self.headers.get("Cookie"),
                "x": self.headers.get("X-Test"),
            }
            self.reply(200, json.dumps(seen, sort_keys=True).encode())
        elif path == "/slow":
            with lock:
                active += 1
                peak = max(peak, active)
            time.sleep(float(query) / 1000.0)
            with lock:
                active -= 1
            self.reply(200, b"slow")
        elif path == "/peak":
            self.reply(200, str(peak).encode())
        elif path == "/chunked":
            self.send_response(200)
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            for part in (b"first ", b"second"):
                self.wfile.write(b"%x\r\n%s\r\n" % (len(part), part))
                self.wfile.flush()
                time.sleep(0.5)
            self.wfile.write(b"0\r\n\r\n")
        elif path == "/setcookie":
            self.reply(200, b"set", [("Set-Cookie", "flavour=lemon; Path=/")])
        elif path == "/headers":
            self.reply(200, b"headers", [("X-One", "1"), ("X-Two", "2"), ("X-One", "again")])
        elif path == "/redirect":
            self.reply(302, b"", [("Location", "/headers"), ("X-Gone", "1")])
        elif path == "/goto":
            self.reply(302, b"", [("Location", query), ("X-Gone", "1")])
        elif path == "/silent":
            # Takes the request and never answers.
            time.sleep(600)
        elif path == "/claims":
            # Claims a body of the query's length, sends ten bytes and waits.
            self.send_response(200)
            self.send_header("Content-Length", query)
            self.end_headers()
            self.wfile.write(b"0123456789")
            self.wfile.flush()
            time.sleep(600)
        elif path == "/endless":
            # A chunked body that never ends, until the client hangs up.
            self.send_response(200)
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            chunk = b"%x\r\n%s\r\n" % (65536, b"e" * 65536)
            try:
                while True:
                    self.wfile.write(chunk)
            except (BrokenPipeError, ConnectionResetError):
                self.close_connection = True
        elif path == "/bytes":
            n = int(query)
            self.reply(200, bytes((i * 7 + 3) % 251 for i in range(n)))
        elif path == "/zero":
            self.reply(200, b"before\x00after")
        else:
            self.reply(404, b"no such path")

    do_GET = do_POST = do_PUT = do_DELETE = do_PATCH = handle_any


server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
if len(sys.argv) > 2:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(sys.argv[1], sys.argv[2])
    server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
