# SPDX-FileCopyrightText: 2026 The Quorvane developers
# SPDX-License-Identifier: MIT
"""A time-stamp authority on 127.0.0.1 for the signing test: each RFC 3161
query POSTed to it is answered by `openssl ts -reply` with CONFIG. It
listens on a free port, which it writes to PORT-FILE once it listens.

    python3 tsa_responder.py CONFIG PORT-FILE
"""
import http.server
import os
import subprocess
import sys

config, port_file = sys.argv[1], sys.argv[2]


class TimeStampAuthority(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        query = self.rfile.read(int(self.headers["Content-Length"]))
        reply = subprocess.run(
            ["openssl", "ts", "-reply", "-config", config, "-queryfile", "/dev/stdin", "-out", "/dev/stdout"],
            input=query, capture_output=True, check=True).stdout
        self.send_response(200)
        self.send_header("Content-Type", "application/timestamp-reply")
        self.send_header("Content-Length", str(len(reply)))
        self.end_headers()
        self.wfile.write(reply)


server = http.server.HTTPServer(("127.0.0.1", 0), TimeStampAuthority)
with open(port_file + ".part", "w", encoding="ascii") as f:
    f.write(str(server.server_address[1]))
# Whole or not at all: the test reads the port as soon as the file is there.
os.rename(port_file + ".part", port_file)
server.serve_forever()
