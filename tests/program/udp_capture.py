"""A logger's UDP server that only listens: binds a free loopback port,
writes the port to PORT_FILE, then one JSON line per datagram to OUT (the
type; for QSO Logged its DX call, mode and propagation mode; for Logged
ADIF its text) until it is terminated. usage: udp_capture.py PORT_FILE OUT"""
import json
import signal
import socket
import struct
import sys

port_file, out_path = sys.argv[1], sys.argv[2]
server = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
server.bind(("127.0.0.1", 0))
signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
with open(port_file + ".part", "w") as f:
    f.write(str(server.getsockname()[1]))
__import__("os").rename(port_file + ".part", port_file)


def utf8(data, at):
    n = struct.unpack_from(">I", data, at)[0]
    if n == 0xFFFFFFFF:
        return "", at + 4
    return data[at + 4:at + 4 + n].decode(), at + 4 + n


with open(out_path, "w") as out:
    while True:
        data, _ = server.recvfrom(65536)
        magic, schema, kind = struct.unpack_from(">III", data, 0)
        _, at = utf8(data, 12)
        line = {"type": kind}
        if kind == 5:
            at += 8 + 4 + 1  # time off: Julian day, ms, time spec
            line["dx_call"], at = utf8(data, at)
            line["dx_grid"], at = utf8(data, at)
            line["tx_hz"] = struct.unpack_from(">Q", data, at)[0]
            at += 8
            fields = []
            for _ in range(5):  # mode, reports, power, comments
                text, at = utf8(data, at)
                fields.append(text)
            line["mode"], line["rst_sent"], line["rst_rcvd"] = fields[0], fields[1], fields[2]
            _, at = utf8(data, at)  # name
            at += 8 + 4 + 1  # time on
            rest = []
            for _ in range(6):  # operator, my call, my grid, exchanges, propagation mode
                text, at = utf8(data, at)
                rest.append(text)
            line["my_call"], line["prop_mode"] = rest[1], rest[5]
        elif kind == 12:
            line["adif"], at = utf8(data, at)
        out.write(json.dumps(line) + "\n")
        out.flush()
