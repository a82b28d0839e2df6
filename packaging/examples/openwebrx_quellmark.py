# A decoder module for OpenWebRX+ that runs "quellmark-modem stream" on the
# receiver's audio: 16-bit samples at 12000 samples/s in, one JSON object a
# line out. See /usr/share/doc/quellmark/ (docs/sdr-servers.md in the source)
# for where it goes and how the events read.
#
# An example to adapt: the server's own modules and chains change between
# releases; the classes used here are the ones its streaming MSK144 decoder
# uses (ExecModule for the process, LineBasedModule for its lines).
import json

from pycsdr.modules import ExecModule
from pycsdr.types import Format
from csdr.module import LineBasedModule


class QuellmarkModule(ExecModule):
    """The decoder process: short samples on its standard input."""

    def __init__(self, receiver="enhanced"):
        super().__init__(
            Format.SHORT,
            Format.CHAR,
            ["quellmark-modem", "stream", "--rate", "12000", "--format", "s16", "--receiver", receiver],
        )


class QuellmarkParser(LineBasedModule):
    """Turns each event line into a dict the server's web page can show.

    The message of a 30-second period is what an operator reads; pings and
    single frames are there for a map of meteor activity.
    """

    def __init__(self, dial_frequency=0):
        self.dial_frequency = dial_frequency
        super().__init__()

    def setDialFrequency(self, frequency):
        self.dial_frequency = frequency

    def process(self, line: bytes):
        try:
            event = json.loads(line)
        except ValueError:
            return None
        if event.get("event") != "message":
            return None
        return {
            "mode": "QUELLMARK",
            "timestamp": event["utc_ms"],
            "msg": event["text"].replace("_", " ").strip(),
            "db": event["peak_db"],
            "pings": event["pings"],
            "freq": self.dial_frequency,
        }
