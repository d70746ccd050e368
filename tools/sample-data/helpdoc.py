"""Turns help_ru.txt (UTF-8, a small line markup) into help.rtf.

Line markup:
    = text      title of the document
    == text     section heading
    === text    subheading
    * text      bullet list item
    ! text      highlighted note
    > text      line of a file example (monospaced, kept as is)
    plain lines form paragraphs; an empty line ends a paragraph
Inline markup: **bold**, {g|green text}, {r|red text}, {b|navy text}.
"""
import re

from formulas import escape_text

HEADER = (
    b"{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049"
    b"{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset204 Arial;}"
    b"{\\f1\\froman\\fprq2\\fcharset204 Times New Roman;}"
    b"{\\f2\\fmodern\\fprq1\\fcharset204 Courier New;}}\r\n"
    b"{\\colortbl ;\\red0\\green0\\blue128;\\red128\\green0\\blue0;\\red0\\green128\\blue0;"
    b"\\red255\\green0\\blue0;\\red0\\green128\\blue128;\\red64\\green64\\blue64;}\r\n"
    b"{\\info{\\title \\'d1\\'ef\\'f0\\'e0\\'e2\\'ea\\'e0}}\r\n"
    b"{\\*\\generator aos sample data;}\\viewkind4\\uc1\\paperw11906\\paperh16838"
    b"\\margl1134\\margr850\\margt1134\\margb1134\r\n"
)

INLINE = re.compile(r"\*\*(.+?)\*\*|\{([grb])\|(.+?)\}")
COLOURS = {"g": b"\\cf3", "r": b"\\cf4", "b": b"\\cf1"}


def inline(text):
    out = bytearray()
    pos = 0
    for m in INLINE.finditer(text):
        out += escape_text(text[pos:m.start()])
        if m.group(1) is not None:
            out += b"{\\b " + escape_text(m.group(1)) + b"}"
        else:
            out += b"{" + COLOURS[m.group(2)] + b"\\b " + escape_text(m.group(3)) + b"}"
        pos = m.end()
    out += escape_text(text[pos:])
    return bytes(out)


BODY = b"\\pard\\plain\\fi284\\sa80\\qj\\f1\\fs24 "


def rtf_from_source(source):
    out = bytearray(HEADER)
    para = []

    def flush():
        if para:
            out.extend(BODY + inline(" ".join(para)) + b"\\par\r\n")
            para.clear()

    for raw in source.splitlines():
        line = raw.rstrip()
        if line.startswith("#"):
            continue
        if not line:
            flush()
            continue
        tag, _, rest = line.partition(" ")
        if tag == "=":
            flush()
            out += b"\\pard\\plain\\qc\\sb120\\sa240\\f0\\fs36\\b\\cf1 " + inline(rest) + b"\\par\r\n"
        elif tag == "==":
            flush()
            out += b"\\pard\\plain\\keepn\\sb240\\sa120\\f0\\fs28\\b\\cf2 " + inline(rest) + b"\\par\r\n"
        elif tag == "===":
            flush()
            out += b"\\pard\\plain\\keepn\\sb120\\sa60\\f0\\fs24\\b\\cf5 " + inline(rest) + b"\\par\r\n"
        elif tag == "*":
            flush()
            out += (b"\\pard\\plain\\fi-284\\li568\\sa40\\tx568\\f1\\fs24 \\bullet\\tab "
                    + inline(rest) + b"\\par\r\n")
        elif tag == "!":
            flush()
            out += b"\\pard\\plain\\li284\\sb60\\sa100\\f0\\fs22\\i\\cf2 " + inline(rest) + b"\\par\r\n"
        elif tag == ">":
            flush()
            text = line[2:] if line.startswith("> ") else ""
            out += b"\\pard\\plain\\li568\\f2\\fs20\\cf6 " + escape_text(text) + b"\\par\r\n"
        else:
            para.append(line.strip())
    flush()
    out += b"}\r\n"
    return bytes(out)
