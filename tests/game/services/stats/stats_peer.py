"""A loopback peer for the analytics upload: answers the POSTs it gets with
the replies given, in order, then exits (so a later request is refused).
For each request it appends one line to the log before it answers:

    <path> <signature> <event ids> <client_ts values>

where the signature is "signed" when the "Authorization" header equals the
Base64 HMAC-SHA256 of the received body under the secret key (computed
here with hmac and hashlib), else "bad:<header>:<expected>"; the ids and
time stamps of an events batch are joined by ",", "-" for other bodies.
The port it listens on goes to the port file, written last.
Arguments: port file, log file, secret key, replies ("<status>" or
"<status>:<body>", where the body "ts+100" is a JSON object whose server_ts
is 100 seconds past this machine's clock, and "notjson" a text that is not
JSON).
"""

import base64
import hashlib
import hmac
import http.server
import json
import os
import sys
import time

port_file, log_file, secret = sys.argv[1], sys.argv[2], sys.argv[3].encode()
replies = sys.argv[4:]


def describe(path, auth, body):
    expected = base64.b64encode(hmac.new(secret, body, hashlib.sha256).digest()).decode()
    signature = "signed" if auth == expected else "bad:%s:%s" % (auth, expected)
    ids, stamps = "-", "-"
    try:
        events = json.loads(body)
    except ValueError:
        events = None
    if isinstance(events, list):
        ids = ",".join(str(e.get("event_id", e.get("category"))) for e in events) or "-"
        stamps = ",".join(str(e.get("client_ts")) for e in events) or "-"
    return "%s %s %s %s\n" % (path, signature, ids, stamps)


class Handler(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        body = self.rfile.read(int(self.headers["Content-Length"]))
        with open(log_file, "a") as f:
            f.write(describe(self.path, self.headers.get("Authorization"), body))
        status, _, text = replies.pop(0).partition(":")
        if text == "ts+100":
            text = json.dumps({"server_ts": int(time.time()) + 100})
        elif text == "notjson":
            text = "<html>not json</html>"
        elif not text:
            text = "{}"
        payload = text.encode()
        self.send_response(int(status))
        self.send_header("Content-Length", str(len(payload)))
        self.end_headers()
        self.wfile.write(payload)

    def log_message(self, *args):
        pass


server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
server.timeout = 5
with open(port_file + ".part", "w") as f:
    f.write(str(server.server_address[1]))
os.replace(port_file + ".part", port_file)
deadline = time.monotonic() + 60
while replies and time.monotonic() < deadline:
    server.handle_request()
server.server_close()
