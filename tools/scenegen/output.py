"""The files one run of the scene tool makes, held in memory until they are
written into assets/ or compared with the ones there (tools/make-scenes
--check). Every writer of a JSON document, a PNG picture or a WAV sound is
here, so each kind of file is encoded the same way whoever makes it."""

import json
import struct
import zlib
from pathlib import Path

ASSETS = Path(__file__).resolve().parent.parent.parent / "assets"


class Output:
    def __init__(self):
        self.files = {}  # path under assets/ -> the file's bytes, in the order they were made

    def put(self, path, data):
        if path in self.files and self.files[path] != data:
            raise ValueError(f"assets/{path} is made twice with different contents")
        self.files[path] = data

    def json(self, path, doc, indent=1):
        """A JSON document: scenes, templates and materials one space deep, the
        catalogue and build list two."""
        self.put(path, (json.dumps(doc, indent=indent, ensure_ascii=False) + "\n").encode())

    def png(self, path, width, height, rgba):
        """A picture of width x height pixels; rgba(x, y) gives (r, g, b, a) in 0...255."""
        raw = b"".join(b"\0" + b"".join(bytes(rgba(x, y)) for x in range(width)) for y in range(height))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)

        self.put(path, b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
                 chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))

    def wav(self, path, samples, rate=22050):
        """A mono 16-bit sound from samples in -1...1."""
        data = b"".join(struct.pack("<h", int(v * 32767)) for v in samples)
        header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt " + struct.pack(
            "<IHHIIHH", 16, 1, 1, rate, rate * 2, 2, 16) + b"data" + struct.pack("<I", len(data))
        self.put(path, header + data)

    def doc(self, path):
        """A JSON document made earlier in this run, as a reader of its file sees it."""
        return json.loads(self.files[path])

    def differences(self):
        """The files whose copy in assets/ is missing or differs from what this run made."""
        return [p for p, data in self.files.items()
                if not (ASSETS / p).is_file() or (ASSETS / p).read_bytes() != data]

    def write(self):
        """Writes the files that differ; returns their paths."""
        changed = self.differences()
        for p in changed:
            (ASSETS / p).parent.mkdir(parents=True, exist_ok=True)
            (ASSETS / p).write_bytes(self.files[p])
        return changed
