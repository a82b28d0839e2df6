# Feeds standard input to "quellmark-modem stream" and reports its resident
# memory after the first minute and after the whole of the audio, and the
# real-time factor. Run by bench/stream/run.sh.
import os, subprocess, sys, threading, time

modem, receiver, minutes = sys.argv[1], sys.argv[2], int(sys.argv[3])
rate = 12000
decoder = subprocess.Popen([modem, "stream", "--receiver", receiver, "--start", "2027-01-01T00:00:00Z"],
                           stdin=subprocess.PIPE, stdout=subprocess.PIPE)

def rss_kb():
    with open(f"/proc/{decoder.pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])

lines = []
reader = threading.Thread(target=lambda: lines.extend(decoder.stdout))
reader.start()
source = sys.stdin.buffer
sent = 0
marks = {60 * rate * 2: "after 1 minute", minutes * 60 * rate * 2: f"after {minutes} minutes"}
started = time.monotonic()
paused = 0.0
while True:
    piece = source.read(65536)
    if not piece:
        break
    decoder.stdin.write(piece)
    before = sent
    sent += len(piece)
    for at, name in marks.items():
        if before < at <= sent:
            decoder.stdin.flush()
            time.sleep(0.2)  # the pipe's last pieces decoded
            paused += 0.2
            print(f"  resident memory {name} of audio: {rss_kb()} kB", flush=True)
decoder.stdin.close()
_, raw_status, usage = os.wait4(decoder.pid, 0)
status = os.waitstatus_to_exitcode(raw_status)
reader.join()
elapsed = time.monotonic() - started - paused
cpu = usage.ru_utime + usage.ru_stime
audio = sent / 2 / rate
print(f"  audio: {audio:.0f} s; elapsed: {elapsed:.1f} s (decoder CPU {cpu:.1f} s); "
      f"real-time factor: {audio / elapsed:.0f} x (elapsed), {audio / cpu:.0f} x (CPU time)")
print(f"  peak resident memory: {usage.ru_maxrss} kB")
print(f"  exit status {status}; {len(lines)} event lines")
