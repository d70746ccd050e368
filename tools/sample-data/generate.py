#!/usr/bin/env python3
"""Writes the sample working directory data/ from the readable sources here.

    python3 tools/sample-data/generate.py            # texts, formulas, help, clean.bmp
    python3 tools/sample-data/generate.py --pictures # the same plus the pictures

Text files are written in code page 1251 with CR LF line ends, as the
application reads and writes them. Question banks come from banks/*.txt
(UTF-8, see README.md for the source format), formulas from formulas.py,
the help file from help_ru.txt, pictures from pictures.py.
"""
import argparse
import os
import struct
import sys

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import formulas  # noqa: E402
import helpdoc  # noqa: E402
import staff  # noqa: E402
from banktypes import TYPES  # noqa: E402

BANKS = ["ptb", "bou", "aoy", "xvo2", "xvo3", "pred", "head", "engineer"]


def write_cp1251_lines(path, lines):
    """Every line ends with CR LF, the last one too."""
    text = "".join(line + "\r\n" for line in lines)
    with open(path, "w", encoding="cp1251", newline="") as f:
        f.write(text)


def parse_bank_source(path):
    """Reads a bank source: '? question', '@ type', '+ right' / '- wrong' options."""
    records = []
    cur = None
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            line = raw.rstrip("\n").rstrip("\r")
            if not line.strip() or line.startswith("#"):
                continue
            tag, _, rest = line.partition(" ")
            where = "%s:%d" % (os.path.basename(path), n)
            if tag == "?":
                cur = {"question": rest.strip(), "type": None, "options": [], "where": where}
                records.append(cur)
            elif cur is None:
                raise SystemExit("%s: text before the first question" % where)
            elif tag == "@":
                cur["type"] = rest.strip()
            elif tag in "+-" and len(tag) == 1:
                cur["options"].append((tag == "+", rest.strip()))
            else:
                raise SystemExit("%s: unknown line %r" % (where, line))
    return records


def record_lines(rec):
    """The 11 lines of one question record."""
    kind = rec["type"]
    if kind not in TYPES:
        raise SystemExit("%s: unknown dialog type %r" % (rec["where"], kind))
    count, multi = TYPES[kind][0], TYPES[kind][1]
    opts = rec["options"]
    if len(opts) != count:
        raise SystemExit("%s: %s needs %d options, has %d" % (rec["where"], kind, count, len(opts)))
    keys = [i + 1 for i, (right, _) in enumerate(opts) if right]
    if not 1 <= len(keys) <= 3 or (len(keys) > 1 and not multi):
        raise SystemExit("%s: bad number of right options %r" % (rec["where"], keys))
    keys += [0] * (3 - len(keys))
    slots = [text for _, text in opts] + [""] * (8 - count)
    return [rec["question"], kind, "%d %d %d" % tuple(keys)] + slots


def write_banks(data):
    for name in BANKS:
        records = parse_bank_source(os.path.join(HERE, "banks", name + ".txt"))
        lines = [str(len(records))]
        for rec in records:
            lines += record_lines(rec)
        write_cp1251_lines(os.path.join(data, name + ".txt"), lines)
        print("%-14s %3d questions" % (name + ".txt", len(records)))


def write_staff(data):
    for key, people in staff.STAFF.items():
        lines = []
        for name, post, years in people:
            lines += [name, post, years]
        lines += ["", "", ""]  # the closing group with an empty name line
        write_cp1251_lines(os.path.join(data, key + "_surname.txt"), lines)


CAPTIONS = [
    "СИСТЕМА КОМПЬЮТЕРНОГО ОБУЧЕНИЯ",
    "Надписи титульного окна: строки 1, 4, 5, 7, 8, 9 и 10",
    "(строки 2, 3 и 6 программа пропускает)",
    "Начало",
    "Выйти",
    "----------------------------------------",
    "обучения и контроля знаний",
    "      Правил техники безопасности ",
    "     Правил техники эксплуатации",
    "оперативного персонала водоподготовки",
]


def write_captions(data):
    assert len(CAPTIONS) == 10
    write_cp1251_lines(os.path.join(data, "l.txt"), CAPTIONS)


def write_clean_bmp(data, width=329, height=75):
    """A blank white 24-bit BMP: the empty picture of the picture exam window."""
    row = (width * 3 + 3) & ~3
    pixels = (b"\xff" * (width * 3) + b"\x00" * (row - width * 3)) * height
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 3780, 3780, 0, 0)
    with open(os.path.join(data, "clean.bmp"), "wb") as f:
        f.write(header + info + pixels)


def write_formulas(data):
    out = os.path.join(data, "formulas")
    os.makedirs(out, exist_ok=True)
    for name, body in formulas.FORMULAS.items():
        with open(os.path.join(out, name + ".rtf"), "wb") as f:
            f.write(formulas.rtf_document(body))


def write_help(data):
    with open(os.path.join(HERE, "help_ru.txt"), encoding="utf-8") as f:
        source = f.read()
    with open(os.path.join(data, "help.rtf"), "wb") as f:
        f.write(helpdoc.rtf_from_source(source))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--data", default=os.path.join(HERE, "..", "..", "data"))
    ap.add_argument("--pictures", action="store_true", help="also redraw the pictures (needs LibreOffice and ImageMagick)")
    args = ap.parse_args()
    data = os.path.abspath(args.data)
    os.makedirs(data, exist_ok=True)
    write_banks(data)
    write_staff(data)
    write_captions(data)
    write_clean_bmp(data)
    write_formulas(data)
    write_help(data)
    if args.pictures:
        import pictures
        pictures.build(os.path.join(data, "pictures"))
    import check_data
    sys.exit(check_data.check(data))


if __name__ == "__main__":
    main()
