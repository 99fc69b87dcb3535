"""What Orca said, read back from the two records of a run:

- Orca's debug log: every utterance Orca hands to the speech server, as a line "SPEECH
  DISPATCHER: Speaking '<speak>...</speak>'" (say-all's utterances too, which never show as
  "SPEECH OUTPUT" lines). These are the utterances the check's phrases are matched against.
- The speech server's capture: the same utterances after the server's own reading of symbols
  (":" becomes コロン, "○" シロマル), one a line: what the pupil would hear. The check looks
  there for what must not be heard."""

import html
import re
import time

# A log entry starts with Orca's time stamp; the lines of a long entry after its first are
# indented by 18 blanks.
ENTRY_START = re.compile(r"^\d\d:\d\d:\d\d\.\d{6} - ")
CONTINUATION = " " * 18
SPEAKING = re.compile(r"^SPEECH DISPATCHER: Speaking '<speak>(.*)</speak>' ", re.S)
MARK = re.compile(r"<mark name=\"[^\"]*\"/>")


def utterances_of_log(text):
    """The utterances of a debug log, in order, as Orca sent them (marks and escapes removed)."""
    entries = []
    for line in text.split("\n"):
        if ENTRY_START.match(line):
            entries.append(line[ENTRY_START.match(line).end():])
        elif entries and line.startswith(CONTINUATION):
            entries[-1] += "\n" + line[len(CONTINUATION):]
    spoken = []
    for entry in entries:
        match = SPEAKING.match(entry)
        if match:
            spoken.append(html.unescape(MARK.sub("", match.group(1))))
    return spoken


class GrowingFile:
    """The complete lines a file that another process appends to has gained so far."""

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.partial = b""

    def new_lines(self):
        try:
            with open(self.path, "rb") as f:
                f.seek(self.offset)
                data = f.read()
        except OSError:
            return []
        self.offset += len(data)
        lines = (self.partial + data).split(b"\n")
        self.partial = lines.pop()
        return [line.decode("utf-8", errors="replace") for line in lines]


class SpokenLog:
    """The utterances of Orca and the capture of the speech server, read as the files grow,
    each from a point that `mark` sets."""

    def __init__(self, orca_log, capture_file):
        self.orca_file = GrowingFile(orca_log)
        self.capture_file = GrowingFile(capture_file)
        self.utterances = []
        self.captured = []
        # The entry of the log still being read: it may go on in the next lines.
        self.entry = []

    def _read(self):
        for line in self.orca_file.new_lines():
            if ENTRY_START.match(line):
                self._close_entry()
                self.entry = [line]
            elif self.entry and line.startswith(CONTINUATION):
                self.entry.append(line)
            else:
                self._close_entry()
        self.captured += [line for line in self.capture_file.new_lines() if line.strip()]

    def _close_entry(self):
        if self.entry:
            self.utterances += utterances_of_log("\n".join(self.entry))
            self.entry = []

    def said(self):
        self._read()
        # An utterance is written in one piece, with its voice on the lines after it: the
        # entry being read is complete once its closing tag is there.
        pending = utterances_of_log("\n".join(self.entry)) if self.entry else []
        return self.utterances + pending

    def heard(self):
        self._read()
        return list(self.captured)

    def mark(self):
        return len(self.said()), len(self.heard())

    def since(self, mark):
        said_from, heard_from = mark
        return self.said()[said_from:], self.heard()[heard_from:]

    def wait(self, mark, done, quiet=1.2, limit=10.0):
        """Waits until `done(utterances)` holds and Orca has then been quiet for `quiet`
        seconds, or, failing that, until Orca has been quiet for `quiet` seconds after `limit`
        seconds have passed (or at the latest 2 x limit). Returns what was said and heard."""
        start = time.monotonic()
        last_count, last_change = -1, start
        while True:
            now = time.monotonic()
            said, heard = self.since(mark)
            if len(said) != last_count:
                last_count, last_change = len(said), now
            settled = now - last_change >= quiet
            if settled and (done(said) or now - start >= limit):
                return said, heard
            if now - start >= 2 * limit:
                return said, heard
            time.sleep(0.1)
