#!/usr/bin/env python3
"""Checks the sample working directory as raw bytes.

    python3 tools/sample-data/check_data.py [DATA_DIR]

Question banks: CR LF line ends only, every byte a printable cp1251 character,
a count line equal to the number of records present (exactly 11*count+1
lines), known dialog type names, answer keys within the option count with
the used keys first, unused slots empty, exam banks free of the types that
have no exam window, and every named picture or RTF file present and sane.
Also the staff lists, the caption file, clean.bmp, help.rtf and the formulas.
Prints one line per fault and exits with 1 if there was any.
"""
import os
import re
import struct
import sys

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from banktypes import EXAM_BANKS, PICTURE_EXTENSIONS, TRAINING_ONLY_BANKS, TYPES  # noqa: E402

STAFF_KEYS = ["bou", "xvo2", "xvo3", "pred", "head", "engineer"]
CAPTION_FIXED = {
    1: "СИСТЕМА КОМПЬЮТЕРНОГО ОБУЧЕНИЯ",
    4: "Начало",
    5: "Выйти",
    7: "обучения и контроля знаний",
    8: "      Правил техники безопасности ",
    9: "     Правил техники эксплуатации",
}


class Checker:
    def __init__(self, data):
        self.data = data
        self.faults = []

    def fault(self, where, what):
        self.faults.append("%s: %s" % (where, what))

    def read_lines(self, name):
        """Splits a cp1251 text file at CR LF; reports any other line end or bad byte."""
        path = os.path.join(self.data, name)
        if not os.path.isfile(path):
            self.fault(name, "missing")
            return None
        raw = open(path, "rb").read()
        if raw.startswith(b"\xef\xbb\xbf"):
            self.fault(name, "starts with a UTF-8 byte-order mark")
        if not raw.endswith(b"\r\n"):
            self.fault(name, "last line does not end with CR LF")
        body = raw[:-2] if raw.endswith(b"\r\n") else raw
        lines = body.split(b"\r\n")
        for n, line in enumerate(lines, 1):
            bad = sorted({b for b in line if b < 0x20 or b in (0x7F, 0x98)})
            if bad:
                names = {0x0A: "lone LF", 0x0D: "lone CR", 0x1A: "Ctrl-Z", 0x98: "0x98 (no cp1251 character)"}
                self.fault("%s line %d" % (name, n), ", ".join(names.get(b, "control byte 0x%02X" % b) for b in bad))
        return [line.decode("cp1251", errors="replace") for line in lines]

    # ---- question banks -------------------------------------------------

    def check_bank(self, key):
        name = key + ".txt"
        lines = self.read_lines(name)
        if lines is None:
            return None
        m = re.fullmatch(r"[0-9]+", lines[0])
        if not m:
            self.fault(name, "count line %r is not a plain number" % lines[0])
            return None
        count = int(lines[0])
        if len(lines) != count * 11 + 1:
            self.fault(name, "count %d needs %d lines, file has %d" % (count, count * 11 + 1, len(lines)))
        used = set()
        for k in range(count):
            rec = lines[1 + 11 * k: 12 + 11 * k]
            if len(rec) < 11:
                break
            self.check_record(key, "%s record %d (line %d)" % (name, k + 1, 2 + 11 * k), rec)
            used.add(rec[1])
        return count, used

    def check_record(self, key, where, rec):
        question, kind, keyline, slots = rec[0], rec[1], rec[2], rec[3:]
        if not question.strip():
            self.fault(where, "empty question text")
        if kind not in TYPES:
            self.fault(where, "unknown dialog type name %r" % kind)
            return
        count, multi, content, has_exam = TYPES[kind]
        if key in EXAM_BANKS and not has_exam:
            self.fault(where, "%s has no exam window but %s.txt is an exam bank" % (kind, key))
        if not re.fullmatch(r"[0-9] [0-9] [0-9]", keyline):
            self.fault(where, "answer key line %r is not three one-digit numbers" % keyline)
            return
        keys = [int(x) for x in keyline.split()]
        given = [x for x in keys if x]
        if keys[0] == 0:
            self.fault(where, "key 1 is 0")
        if keys[:len(given)] != given:
            self.fault(where, "used keys are not first: %s" % keyline)
        if any(x > count for x in keys):
            self.fault(where, "key beyond the %d options of %s: %s" % (count, kind, keyline))
        if len(set(given)) != len(given):
            self.fault(where, "a key is repeated: %s" % keyline)
        if len(given) > 1 and not multi:
            self.fault(where, "several right options in single-answer type %s" % kind)
        for i, slot in enumerate(slots, 1):
            if i <= count and not slot.strip():
                self.fault(where, "option %d is empty" % i)
            if i > count and slot:
                self.fault(where, "slot %d is not used by %s but holds %r" % (i, kind, slot))
        if content == "picture":
            for slot in slots[:count]:
                self.check_picture(where, slot)
        elif content == "rtf":
            for slot in slots[:count]:
                self.check_rtf(where, slot)

    # ---- referenced files ---------------------------------------------

    def check_picture(self, where, rel):
        ext = os.path.splitext(rel)[1].lower()
        if ext not in PICTURE_EXTENSIONS:
            self.fault(where, "picture %r has an unknown extension" % rel)
            return
        path = os.path.join(self.data, rel)
        if not os.path.isfile(path):
            self.fault(where, "picture %r is missing" % rel)
            return
        d = open(path, "rb").read()
        size = None
        if ext == ".bmp":
            if d[:2] != b"BM" or len(d) < 54:
                self.fault(rel, "not a BMP file")
                return
            fsize, = struct.unpack("<I", d[2:6])
            w, h, _, bpp = struct.unpack("<iiHH", d[18:30])
            if fsize != len(d):
                self.fault(rel, "BMP header says %d bytes, file has %d" % (fsize, len(d)))
            if bpp != 24:
                self.fault(rel, "BMP is %d-bit, 24-bit expected" % bpp)
            size = (w, abs(h))
        elif ext == ".ico":
            if d[:4] != b"\x00\x00\x01\x00":
                self.fault(rel, "not an ICO file")
                return
            w, h = d[6] or 256, d[7] or 256
            size = (w, h)
        elif ext == ".wmf":
            if d[:4] != b"\xd7\xcd\xc6\x9a":
                self.fault(rel, "WMF without the placeable header (D7 CD C6 9A)")
                return
            left, top, right, bottom, inch = struct.unpack("<4hH", d[6:16])
            size = (round((right - left) * 96 / inch), round((bottom - top) * 96 / inch))
            if len(d) < 200:
                self.fault(rel, "WMF suspiciously small (%d bytes)" % len(d))
        elif ext == ".emf":
            if len(d) < 88 or d[40:44] != b" EMF" or struct.unpack("<I", d[:4])[0] != 1:
                self.fault(rel, "not an EMF file (no ' EMF' signature at offset 40)")
                return
            fl, ft, fr, fb = struct.unpack("<4i", d[24:40])
            size = (round((fr - fl) * 96 / 2540), round((fb - ft) * 96 / 2540))
            if len(d) < 200:
                self.fault(rel, "EMF suspiciously small (%d bytes)" % len(d))
        if size and (size[0] > 330 or size[1] > 76 or min(size) < 8):
            self.fault(rel, "natural size %dx%d does not fit 329x75" % size)

    def check_rtf(self, where, rel):
        path = os.path.join(self.data, rel)
        if not rel.lower().endswith(".rtf"):
            self.fault(where, "formula file %r is not .rtf" % rel)
        if not os.path.isfile(path):
            self.fault(where, "formula file %r is missing" % rel)
            return
        self.check_rtf_bytes(rel, open(path, "rb").read())

    def check_rtf_bytes(self, name, d):
        if not d.startswith(b"{\\rtf1"):
            self.fault(name, "does not start with {\\rtf1")
        if any(b > 0x7F for b in d):
            self.fault(name, "holds 8-bit bytes: RTF text should use \\'hh escapes")
        depth = 0
        i = 0
        while i < len(d):
            c = d[i:i + 1]
            if c == b"\\":
                i += 2
                continue
            if c == b"{":
                depth += 1
            elif c == b"}":
                depth -= 1
                if depth < 0:
                    self.fault(name, "unbalanced braces")
                    return
                if depth == 0 and d[i + 1:].strip():
                    self.fault(name, "text after the final closing brace")
            i += 1
        if depth:
            self.fault(name, "%d braces left open" % depth)

    # ---- other files ---------------------------------------------------

    def check_staff(self, key):
        name = key + "_surname.txt"
        lines = self.read_lines(name)
        if lines is None:
            return
        if len(lines) % 3:
            self.fault(name, "%d lines: not groups of three" % len(lines))
            return
        groups = [lines[i:i + 3] for i in range(0, len(lines), 3)]
        if groups[-1] != ["", "", ""]:
            self.fault(name, "does not end with one group of three empty lines")
        people = groups[:-1]
        if not 3 <= len(people) <= 5:
            self.fault(name, "%d people, 3 to 5 expected" % len(people))
        for n, (full, post, years) in enumerate(people, 1):
            if len(full.split()) != 3:
                self.fault(name, "person %d: name %r is not surname, name, patronymic" % (n, full))
            if not post.strip() or not years.strip():
                self.fault(name, "person %d: empty position or service" % n)

    def check_captions(self):
        lines = self.read_lines("l.txt")
        if lines is None:
            return
        if len(lines) != 10:
            self.fault("l.txt", "%d lines, 10 expected" % len(lines))
        for n, text in CAPTION_FIXED.items():
            if n <= len(lines) and lines[n - 1] != text:
                self.fault("l.txt line %d" % n, "%r, expected %r" % (lines[n - 1], text))

    def check_clean(self):
        path = os.path.join(self.data, "clean.bmp")
        if not os.path.isfile(path):
            self.fault("clean.bmp", "missing")
            return
        d = open(path, "rb").read()
        w, h, _, bpp = struct.unpack("<iiHH", d[18:30])
        off, = struct.unpack("<I", d[10:14])
        if d[:2] != b"BM" or (w, h, bpp) != (329, 75, 24):
            self.fault("clean.bmp", "not a 24-bit BMP of 329 by 75 (%dx%d, %d-bit)" % (w, h, bpp))
        row = (w * 3 + 3) & ~3
        if len(d) != off + row * h or any(d[off + r * row: off + r * row + w * 3] != b"\xff" * (w * 3) for r in range(h)):
            self.fault("clean.bmp", "not blank white")

    def check_help(self):
        path = os.path.join(self.data, "help.rtf")
        if not os.path.isfile(path):
            self.fault("help.rtf", "missing")
            return
        d = open(path, "rb").read()
        self.check_rtf_bytes("help.rtf", d)
        if b"\\fcharset204" not in d:
            self.fault("help.rtf", "no Cyrillic font (\\fcharset204)")

    def unused_files(self, named):
        for sub in ("pictures", "formulas"):
            folder = os.path.join(self.data, sub)
            for f in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
                if "%s/%s" % (sub, f) not in named:
                    self.fault("%s/%s" % (sub, f), "no question names this file")

    def run(self):
        types_in = {}
        named = set()
        for key in EXAM_BANKS + TRAINING_ONLY_BANKS:
            res = self.check_bank(key)
            if res is None:
                continue
            count, used = res
            types_in[key] = used
            need = 60 if key == "ptb" else 20
            if count <= need if key == "ptb" else count < need:
                self.fault(key + ".txt", "only %d questions" % count)
            lines = self.read_lines(key + ".txt") or []
            for k in range(count):
                rec = lines[1 + 11 * k: 12 + 11 * k]
                if len(rec) == 11 and rec[1] in TYPES and TYPES[rec[1]][2] != "text":
                    named.update(s for s in rec[3:] if s)
        missing = set(TYPES) - set().union(*types_in.values()) if types_in else set()
        if missing:
            self.fault("banks", "dialog types never used: %s" % ", ".join(sorted(missing)))
        exts = {os.path.splitext(n)[1].lower() for n in named}
        for ext in PICTURE_EXTENSIONS:
            if ext not in exts:
                self.fault("pictures", "no %s picture is used" % ext)
        self.unused_files(named)
        for key in STAFF_KEYS:
            self.check_staff(key)
        self.check_captions()
        self.check_clean()
        self.check_help()
        return types_in


def check(data):
    c = Checker(data)
    types_in = c.run()
    for key, used in types_in.items():
        print("%-9s %s" % (key, " ".join(sorted(used))))
    for f in c.faults:
        print("FAULT " + f)
    print("%d faults" % len(c.faults))
    return 1 if c.faults else 0


if __name__ == "__main__":
    sys.exit(check(os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "data"))))
