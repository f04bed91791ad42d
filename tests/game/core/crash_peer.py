"""A loopback peer for the crash upload: answers one POST with the status
given, keeps the request's body in a file, and writes the port it listens
on to a file (written last, so its presence means the peer is ready).
Arguments: port file, status, body file.
"""

import http.server
import os
import sys

port_file, status, body_file = sys.argv[1], int(sys.argv[2]), sys.argv[3]


class Handler(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        body = self.rfile.read(int(self.headers["Content-Length"]))
        with open(body_file + ".part", "wb") as f:
            f.write(body)
        os.replace(body_file + ".part", body_file)
        self.send_response(status)
        self.send_header("Content-Length", "2")
        self.end_headers()
        self.wfile.write(b"{}")

    def log_message(self, *args):
        pass


server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
server.timeout = 60
with open(port_file + ".part", "w") as f:
    f.write(str(server.server_address[1]))
os.replace(port_file + ".part", port_file)
server.handle_request()
