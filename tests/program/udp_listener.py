"""A logger's UDP server for the station program's test: it runs the real
program with --udp on a loopback port, records every datagram, sends Halt Tx
once the known message's Decode has come, and checks the order and contents
of what came. usage: udp_listener.py PROGRAM WORKDIR

Halt Tx goes out once the known message has been decoded and a Status says
the station transmits (its first scheduled period): the transmission must
end at once, by the network, and no other may start."""
import os
import socket
import struct
import subprocess
import sys
import threading
import time

MAGIC = 0xADBCCBDA
program, workdir = sys.argv[1], sys.argv[2]


class Reader:
    def __init__(self, data):
        self.data, self.at = data, 0

    def take(self, fmt):
        values = struct.unpack_from(">" + fmt, self.data, self.at)
        self.at += struct.calcsize(">" + fmt)
        return values[0] if len(values) == 1 else values

    def utf8(self):
        n = self.take("I")
        if n == 0xFFFFFFFF:
            return None
        text = self.data[self.at:self.at + n].decode()
        self.at += n
        return text


def parse(data):
    r = Reader(data)
    magic, schema, kind = r.take("III")
    assert magic == MAGIC, hex(magic)
    message = {"type": kind, "schema": schema, "id": r.utf8()}
    if kind == 0:
        message.update(max_schema=r.take("I"), version=r.utf8(), revision=r.utf8())
    elif kind == 1:
        message["dial"] = r.take("Q")
        message["mode"], message["dx_call"], message["report"], message["tx_mode"] = r.utf8(), r.utf8(), r.utf8(), r.utf8()
        message["tx_enabled"], message["transmitting"], message["decoding"] = (bool(b) for b in r.take("BBB"))
        r.take("II")
        message["de_call"], message["de_grid"], message["dx_grid"] = r.utf8(), r.utf8(), r.utf8()
        r.take("B")
        message["sub_mode"] = r.utf8()
        r.take("BBI")  # fast mode, special operation, frequency tolerance
        message["tr_period"] = r.take("I")
        message["configuration"], message["tx_message"] = r.utf8(), r.utf8()
    elif kind == 2:
        message["new"], message["time_ms"], message["snr"] = r.take("B"), r.take("I"), r.take("i")
        r.take("dI")
        message["mode"], message["message"] = r.utf8(), r.utf8()
        message["low_confidence"], message["off_air"] = r.take("BB")
    return message


def request(kind, client_id, fields=b""):
    return struct.pack(">III", MAGIC, 3, kind) + struct.pack(">I", len(client_id)) + client_id.encode() + fields


def utf8(text):
    return struct.pack(">I", len(text)) + text.encode()


def halt_tx(client_id):
    body = struct.pack(">III", MAGIC, 3, 8) + struct.pack(">I", len(client_id)) + client_id.encode()
    return body + b"\x00" + b"trailing fields of a later schema"


server = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
server.bind(("127.0.0.1", 0))
server.settimeout(0.2)
port = server.getsockname()[1]
received = []  # (seconds since start, message, sender)
started = time.monotonic()
done = threading.Event()


def listen():
    halted = False
    decoded = False
    while not done.is_set():
        try:
            data, sender = server.recvfrom(65536)
        except socket.timeout:
            continue
        message = parse(data)
        received.append((time.monotonic() - started, message, sender))
        if message["type"] == 2 and message["message"] == "CQ G4XYZ IO91" and not decoded:
            # Location, Free Text and Replay, once: the next Status and Decode show them.
            server.sendto(request(11, message["id"], utf8("IO91wm")), sender)
            server.sendto(request(9, message["id"], utf8("G4XYZ PA3ABC 27") + b"\x00"), sender)
            server.sendto(request(7, message["id"]), sender)
            received.append((time.monotonic() - started, {"type": "requests sent"}, sender))
        decoded = decoded or (message["type"] == 2 and message["message"] == "CQ G4XYZ IO91")
        if decoded and message["type"] == 1 and message["transmitting"] and not halted:
            # A foreign datagram and an unknown type first: both ignored.
            server.sendto(b"not the protocol", sender)
            server.sendto(struct.pack(">III", MAGIC, 3, 99) + b"\x00\x00\x00\x09Quellmark", sender)
            server.sendto(halt_tx(message["id"]), sender)
            halted = True
            received.append((time.monotonic() - started, {"type": "halt sent"}, sender))
            if rig_port:
                time.sleep(0.5)
                ptt_after_halt.append(rig_ptt())


ptt_after_halt = []


def rig_ptt():
    return subprocess.run(["rigctl", "-m", "2", "-r", "127.0.0.1:" + os.environ["RIG_PORT"], "t"],
                          capture_output=True, text=True).stdout.strip()


listener = threading.Thread(target=listen)
listener.start()
command = [program, "--station-dir", ".", "--capture-file", "cq.wav", "--playback-file", "sent.wav", "--timed", "5",
           "--tx-first", "--transmit", "G4XYZ PA3ABC 26", "--udp", "127.0.0.1:%d" % port, "--exit-after", "18"]
rig_port = os.environ.get("RIG_PORT")
if rig_port:
    command += ["--ptt", "cat", "--rig-model", "2", "--rig-port", "127.0.0.1:" + rig_port]
status = subprocess.run(command, cwd=workdir, env={**os.environ, "QT_QPA_PLATFORM": "offscreen"}).returncode
time.sleep(0.5)
done.set()
listener.join()

failures = []
kinds = [m["type"] for _, m, _ in received]
print("received:", " ".join(str(k) for k in kinds))
NAMES = {0: "Heartbeat", 1: "Status", 2: "Decode", 5: "QSO Logged", 6: "Close", 12: "Logged ADIF",
         "halt sent": "(listener) Halt Tx", "requests sent": "(listener) Location, Free Text, Replay"}
for at, message, _ in received:
    shown = {k: v for k, v in message.items() if k not in ("type", "schema", "id")}
    print("  %5.1f s  %-9s %s" % (at, NAMES.get(message["type"], message["type"]), shown))
if status != 0:
    failures.append("the program exited with status %d" % status)
if not kinds or kinds[0] != 0:
    failures.append("the first datagram is not a Heartbeat")
first_decode = kinds.index(2) if 2 in kinds else None
if first_decode is None:
    failures.append("no Decode")
elif 1 not in kinds[:first_decode]:
    failures.append("no Status before the first Decode")
decodes = [m for _, m, _ in received if m["type"] == 2]
if not any(m["message"] == "CQ G4XYZ IO91" and m["mode"] == "QUELLMARK" for m in decodes):
    failures.append("no Decode of the known message, one repetition of it: %s" % [m["message"] for m in decodes])
if kinds.count(0) < 2:
    failures.append("no second Heartbeat after 15 s")
if not kinds or kinds[-1] != 6:
    failures.append("the last datagram is not a Close")
statuses = [m for _, m, _ in received if m["type"] == 1]
if statuses and (statuses[-1]["transmitting"] or statuses[-1]["tx_enabled"]):
    failures.append("the last Status still transmits or is armed: %s" % statuses[-1])
before_decode = [m for _, m, _ in received[:first_decode or 0] if m["type"] == 1]
if before_decode and (before_decode[-1]["de_call"] != "G4XYZ" or before_decode[-1]["tr_period"] != 5):
    failures.append("the Status before the first Decode names another station or period: %s" % before_decode[-1])
log = open(workdir + "/quellmark.log").read()
print(log)
lines = log.splitlines()
halt_at = next((i for i, line in enumerate(lines) if "state=disarmed-by-network" in line), None)
if halt_at is None:
    failures.append("the log shows no schedule disarmed by the network")
elif any(" TX-ON " in line for line in lines[halt_at:]):
    failures.append("a transmission started after the halt")
elif not any(" TX-OFF by=network" in line for line in lines[halt_at:halt_at + 3]):
    failures.append("the transmission in progress at the halt did not end by the network")
if "halt sent" not in kinds:
    failures.append("no transmission to halt came")
elif rig_port and ptt_after_halt != ["0"]:
    failures.append("the rig's PTT half a second after the halt: %s" % ptt_after_halt)
asked = kinds.index("requests sent") if "requests sent" in kinds else len(kinds)
after = [m for _, m, _ in received[asked:]]
if not any(m["type"] == 1 and m["de_grid"] == "IO91wm" and m["tx_message"] == "G4XYZ PA3ABC 27" for m in after):
    failures.append("no Status with the Location's grid and the Free Text after they were sent")
if not any(m["type"] == 2 and m["new"] == 0 and m["message"] == "CQ G4XYZ IO91" for m in after):
    failures.append("no replayed Decode (new = false) after Replay")
if rig_port and not any(m.get("dial") == 144370000 for m in statuses):
    failures.append("no Status with the rig's dial frequency 144370000 Hz")
for failure in failures:
    print("FAILED:", failure)
sys.exit(1 if failures else 0)
