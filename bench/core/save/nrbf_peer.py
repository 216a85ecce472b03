#!/usr/bin/env python3
"""The peer the save reader is measured against: a small MS-NRBF decoder in plain Python.

Written on its own from the format's description, standard library only. It decodes a stream into
Python values (a class instance is a ClassValue, an array a list, a string a str, a DateTime a
(ticks, kind) pair) with every reference resolved, which is the work our reader does before binding.

Run by `make bench` (it is copied next to the benchmark programs as bench_save_peer): twice over,
it runs bench_save's decode and read benchmarks (which write the save they decode to a file) and
then times this decoder on those bytes, and prints how many times faster ours is each time. With a
file argument it only decodes that file and prints the root.
"""
import json
import os
import statistics
import struct
import subprocess
import sys
import tempfile
import time

_I32 = struct.Struct("<i")
_HEADER = struct.Struct("<iiii")

# Fixed-size primitives by type code: (struct format letter, size).
_FIXED = {
    1: ("?", 1), 2: ("B", 1), 6: ("d", 8), 7: ("h", 2), 8: ("i", 4), 9: ("q", 8), 10: ("b", 1),
    11: ("f", 4), 12: ("q", 8), 13: ("Q", 8), 14: ("H", 2), 15: ("I", 4), 16: ("Q", 8),
}
_FIXED_STRUCTS = {code: struct.Struct("<" + fmt) for code, (fmt, _) in _FIXED.items()}
_CHAR, _DECIMAL, _DATETIME = 3, 5, 13


class NrbfError(ValueError):
    pass


class ClassValue:
    __slots__ = ("name", "library", "members")

    def __init__(self, name, library, members):
        self.name = name
        self.library = library
        self.members = members  # member name -> value

    def __repr__(self):
        return "%s(%s)" % (self.name, ", ".join("%s=%r" % kv for kv in self.members.items()))


class _Ref:
    __slots__ = ("id",)

    def __init__(self, ref_id):
        self.id = ref_id


class _Layout:
    __slots__ = ("name", "names", "kinds", "infos", "library_id")

    def __init__(self, name, names, kinds, infos, library_id):
        self.name, self.names, self.kinds, self.infos, self.library_id = name, names, kinds, infos, library_id


_NULL = object()  # a null run's marker while reading array slots


class Decoder:
    def __init__(self, data):
        self.data = bytes(data)
        self.pos = 0
        self.objects = {}    # object id -> value
        self.layouts = {}    # object id of a class record -> _Layout
        self.libraries = {}  # library id -> name
        self.pending = []    # (container, key, reference id)
        self.null_run = 0

    # ---- bytes ----
    def u8(self):
        if self.pos >= len(self.data):
            raise NrbfError("stream ends at offset %d" % self.pos)
        b = self.data[self.pos]
        self.pos += 1
        return b

    def i32(self):
        try:
            (v,) = _I32.unpack_from(self.data, self.pos)
        except struct.error:
            raise NrbfError("stream ends inside an int at offset %d" % self.pos) from None
        self.pos += 4
        return v

    def lps(self):
        length = 0
        for shift in (0, 7, 14, 21, 28):
            b = self.u8()
            length |= (b & 0x7F) << shift
            if not b & 0x80:
                break
        else:
            raise NrbfError("bad string length at offset %d" % self.pos)
        end = self.pos + length
        if end > len(self.data):
            raise NrbfError("string runs past the end at offset %d" % self.pos)
        text = self.data[self.pos:end].decode("utf-8")
        self.pos = end
        return text

    def primitive(self, code):
        fixed = _FIXED_STRUCTS.get(code)
        if fixed is not None:
            try:
                (v,) = fixed.unpack_from(self.data, self.pos)
            except struct.error:
                raise NrbfError("stream ends inside a primitive at offset %d" % self.pos) from None
            self.pos += fixed.size
            return (v & 0x3FFFFFFFFFFFFFFF, v >> 62) if code == _DATETIME else v
        if code == _DECIMAL:
            return self.lps()
        if code == _CHAR:
            first = self.data[self.pos]
            size = 1 if first < 0x80 else 2 if first < 0xE0 else 3
            text = self.data[self.pos:self.pos + size].decode("utf-8")
            self.pos += size
            return text
        raise NrbfError("primitive type %d cannot be a value" % code)

    # ---- records ----
    def additional_info(self, kind):
        if kind in (0, 7):
            return self.u8()
        if kind == 3:
            return (self.lps(), None)
        if kind == 4:
            return (self.lps(), self.i32())
        return None

    def class_record(self, record):
        object_id = self.i32()
        if record == 1:
            layout = self.layouts.get(self.i32())
            if layout is None:
                raise NrbfError("ClassWithId %d names no earlier class" % object_id)
        else:
            name = self.lps()
            count = self.i32()
            if count < 0 or count > len(self.data) - self.pos:
                raise NrbfError("class %s claims %d members" % (name, count))
            names = [self.lps() for _ in range(count)]
            if record in (4, 5):
                kinds = self.data[self.pos:self.pos + count]
                self.pos += count
                infos = [self.additional_info(k) for k in kinds]
            else:  # types known out of band: every member reads as a record
                kinds, infos = bytes([2]) * count, [None] * count
            library_id = self.i32() if record in (3, 5) else None
            layout = _Layout(name, names, kinds, infos, library_id)
            self.layouts[object_id] = layout
        members = {}
        value = ClassValue(layout.name, layout.library_id, members)
        self.objects[object_id] = value
        for name, kind, info in zip(layout.names, layout.kinds, layout.infos):
            if kind == 0:
                members[name] = self.primitive(info)
            else:
                members[name] = self.slot(members, name)
        return value

    def array_record(self, record):
        object_id = self.i32()
        if record == 7:
            shape = self.u8()
            rank = self.i32()
            lengths = [self.i32() for _ in range(rank)]
            if shape in (3, 4, 5):
                self.pos += 4 * rank  # lower bounds: elements are kept from 0
            kind = self.u8()
            info = self.additional_info(kind)
            length = 1
            for n in lengths:
                length *= n
        else:
            length = self.i32()
            kind, info = (0, self.u8()) if record == 15 else (1, None)
        if length < 0 or length > len(self.data) - self.pos and not (kind == 0 and length == 0):
            raise NrbfError("array %d of %d elements runs past the end" % (object_id, length))
        if kind == 0:
            items = self.primitive_elements(info, length)
        else:
            items = []
            self.objects[object_id] = items
            while len(items) < length:
                v = self.slot(items, len(items))
                if v is _NULL:
                    if len(items) + self.null_run > length:
                        raise NrbfError("a null run overflows array %d" % object_id)
                    items.extend([None] * self.null_run)
                else:
                    items.append(v)
        self.objects[object_id] = items
        return items

    def primitive_elements(self, code, length):
        if code in _FIXED and code != _DATETIME:
            fmt, size = _FIXED[code]
            end = self.pos + size * length
            if end > len(self.data):
                raise NrbfError("primitive array runs past the end")
            items = list(struct.unpack_from("<%d%s" % (length, fmt), self.data, self.pos))
            self.pos = end
            return items
        return [self.primitive(code) for _ in range(length)]

    # One record where a value belongs; references are filled in at the end.
    def slot(self, container, key):
        while True:
            record = self.u8()
            if record != 12:
                break
            self.library()
        if record == 6:
            object_id = self.i32()
            text = self.lps()
            self.objects[object_id] = text
            return text
        if record == 9:
            ref = self.i32()
            self.pending.append((container, key, ref))
            return _Ref(ref)
        if record == 10:
            return None
        if record in (1, 2, 3, 4, 5):
            return self.class_record(record)
        if record in (7, 15, 16, 17):
            return self.array_record(record)
        if record == 8:
            return self.primitive(self.u8())
        if record in (13, 14):
            self.null_run = self.u8() if record == 13 else self.i32()
            if self.null_run <= 0:
                raise NrbfError("a null run of %d" % self.null_run)
            return _NULL
        raise NrbfError("record %d where a value belongs, offset %d" % (record, self.pos - 1))

    def library(self):
        library_id = self.i32()
        self.libraries[library_id] = self.lps()

    def decode(self):
        if self.u8() != 0:
            raise NrbfError("no stream header")
        root_id, _, major, minor = _HEADER.unpack_from(self.data, self.pos)
        self.pos += 16
        if (major, minor) != (1, 0):
            raise NrbfError("format version %d.%d" % (major, minor))
        while True:
            record = self.data[self.pos] if self.pos < len(self.data) else None
            if record == 11:
                self.pos += 1
                break
            if record is None:
                raise NrbfError("stream ends before MessageEnd")
            if record == 12:
                self.pos += 1
                self.library()
                continue
            if record not in (1, 2, 3, 4, 5, 6, 7, 15, 16, 17):
                raise NrbfError("record %d at top level, offset %d" % (record, self.pos))
            self.slot(None, None)
        for container, key, ref in self.pending:
            if ref not in self.objects:
                raise NrbfError("reference to object %d, which is never defined" % ref)
            container[key] = self.objects[ref]
        for value in self.objects.values():
            if isinstance(value, ClassValue) and value.library is not None:
                value.library = self.libraries.get(value.library)
        if root_id not in self.objects:
            raise NrbfError("the root %d names no object" % root_id)
        return self.objects[root_id]


def decode(data):
    return Decoder(data).decode()


def _time_decode(data, seconds):
    """Median microseconds per decode over batches filling about `seconds`."""
    decode(data)
    batch, start = 0, time.perf_counter()
    while time.perf_counter() - start < 0.05:
        decode(data)
        batch += 1
    samples = []
    deadline = time.perf_counter() + seconds
    while time.perf_counter() < deadline or len(samples) < 5:
        t0 = time.perf_counter()
        for _ in range(batch):
            decode(data)
        samples.append((time.perf_counter() - t0) / batch * 1e6)
    return statistics.median(samples), min(samples), max(samples)


def _ours(program, sample):
    """Median microseconds of bench_save's decode and read benchmarks; it writes its bytes to sample."""
    run = subprocess.run(
        [program, "--benchmark_filter=BM_(DecodeOnly|ReadOnly)$", "--benchmark_format=json",
         "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true"],
        env=dict(os.environ, MG_BENCH_SAVE_SAMPLE=sample), check=True, capture_output=True, text=True)
    ours = {}
    for b in json.loads(run.stdout)["benchmarks"]:
        if b.get("aggregate_name") == "median":
            scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[b["time_unit"]]
            ours[b["run_name"]] = b["real_time"] * scale
    return ours


def _bench(bench_dir):
    program = os.path.join(bench_dir, "bench_save")
    with tempfile.TemporaryDirectory(prefix="mg-peer-") as folder:
        sample = os.path.join(folder, "mg.bin")
        # Ours, the peer, ours, the peer: each side twice, so drift in the machine's load shows.
        runs = []
        for _ in range(2):
            ours = _ours(program, sample)
            with open(sample, "rb") as f:
                data = f.read()
            runs.append((ours, _time_decode(data, 1.0)))
    peer = [p[0] for _, p in runs]
    print("python peer decode of the same %d bytes: %s us (median of each run)"
          % (len(data), ", ".join("%.0f" % t for t in peer)))
    for name, label in (("BM_DecodeOnly", "read + bind"), ("BM_ReadOnly", "reader alone")):
        times = [o[name] for o, _ in runs if name in o]
        ratios = [p[0] / o[name] for o, p in runs if name in o]
        if times:
            print("%-13s %s us: %s the peer" % (label, ", ".join("%.2f" % t for t in times),
                                                 ", ".join("%.1fx" % r for r in ratios)))


def main(argv):
    files = [a for a in argv[1:] if not a.startswith("--")]
    if files:
        for path in files:
            with open(path, "rb") as f:
                print(repr(decode(f.read())))
        return 0
    _bench(os.path.dirname(os.path.abspath(argv[0])))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
