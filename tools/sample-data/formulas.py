"""Options of the formula questions: one small RTF document per option.

A formula is written in a small markup:
    _{...}  subscript          ^{...}  superscript
    @hh     one character of the Symbol font, hh its code in hex
            (ae arrow, ad up arrow, b4 times, 44 Delta, 2d minus, b3 greater or equal, 61 alpha)
    |       a new paragraph (the second line is set in a smaller size)
Everything else is text in a Cyrillic font (code page 1251, written as \\'hh escapes).
"""

FORMULAS = {
    # Na-cation exchange: regeneration and neighbouring reactions
    "na_regen_salt": "CaR_{2} + 2NaCl @ae 2NaR + CaCl_{2}",
    "na_softening": "2NaR + Ca^{2+} @ae CaR_{2} + 2Na^{+}",
    "h_regen_sulfuric": "CaR_{2} + H_{2}SO_{4} @ae 2HR + CaSO_{4}",
    "anion_exhaustion": "ROH + HCl @ae RCl + H_{2}O",
    "na_regen_caustic": "CaR_{2} + 2NaOH @ae 2NaR + Ca(OH)_{2}",
    "anion_regen": "RCl + NaOH @ae ROH + NaCl",
    # total hardness from calcium and magnesium, mg/l
    "hardness_correct": "Ж = C_{Ca} / 20,04 + C_{Mg} / 12,16|C_{Ca}, C_{Mg} — концентрации, мг/л",
    "hardness_mmol": "Ж = C_{Ca} / 40,08 + C_{Mg} / 24,31|C_{Ca}, C_{Mg} — концентрации, мг/л",
    "hardness_multiplied": "Ж = C_{Ca} @b4 20,04 + C_{Mg} @b4 12,16|C_{Ca}, C_{Mg} — концентрации, мг/л",
    "hardness_swapped": "Ж = C_{Ca} / 12,16 + C_{Mg} / 20,04|C_{Ca}, C_{Mg} — концентрации, мг/л",
    "hardness_sum_half": "Ж = (C_{Ca} + C_{Mg}) / 2|C_{Ca}, C_{Mg} — концентрации, мг/л",
    "hardness_alkalinity": "Ж = Щ_{о} + Щ_{ф}|Щ_{о}, Щ_{ф} — щелочность, мг-экв/л",
    # operating exchange capacity
    "capacity_correct": "Е_{р} = Q @b4 @44Ж / V_{и}|@44Ж = Ж_{и} @2d Ж_{ф}; Q — вода, м^{3}; V_{и} — ионит, м^{3}",
    "capacity_inverse": "Е_{р} = V_{и} / (Q @b4 @44Ж)|@44Ж = Ж_{и} @2d Ж_{ф}; Q — вода, м^{3}; V_{и} — ионит, м^{3}",
    "capacity_product": "Е_{р} = Q @b4 V_{и} @b4 @44Ж|@44Ж = Ж_{и} @2d Ж_{ф}; Q — вода, м^{3}; V_{и} — ионит, м^{3}",
    "capacity_sum": "Е_{р} = (Q + V_{и}) @b4 @44Ж|@44Ж = Ж_{и} @2d Ж_{ф}; Q — вода, м^{3}; V_{и} — ионит, м^{3}",
    "capacity_swapped": "Е_{р} = V_{и} @b4 @44Ж / Q|@44Ж = Ж_{и} @2d Ж_{ф}; Q — вода, м^{3}; V_{и} — ионит, м^{3}",
    "capacity_no_delta": "Е_{р} = Q / (Ж_{и} @b4 V_{и})|Ж_{и} — жесткость исходной воды; Q, V_{и} — м^{3}",
    # hydrazine
    "hydrazine_oxygen": "N_{2}H_{4} + O_{2} @ae N_{2}@ad + 2H_{2}O",
    "hydrazine_decomposition": "3N_{2}H_{4} @ae 4NH_{3} + N_{2}@ad",
    "hydrazine_nitrogen_oxide": "N_{2}H_{4} + O_{2} @ae 2NO + 2H_{2}",
    "hydrazine_dioxide": "N_{2}H_{4} + 2O_{2} @ae 2NO_{2} + 2H_{2}",
    "hydrazine_hydrogen": "N_{2}H_{4} @ae N_{2}@ad + 2H_{2}@ad",
    "hydrazine_diazene": "2N_{2}H_{4} + O_{2} @ae 2N_{2}H_{2} + 2H_{2}O",
}

HEADER = (
    b"{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049"
    b"{\\fonttbl{\\f0\\froman\\fprq2\\fcharset204 Times New Roman;}"
    b"{\\f1\\froman\\fprq2\\fcharset2 Symbol;}}\r\n"
    b"{\\colortbl ;\\red0\\green0\\blue128;\\red96\\green96\\blue96;}\r\n"
    b"{\\*\\generator aos sample data;}\\viewkind4\\uc1\r\n"
)


def escape_text(text):
    """Plain text as RTF: ASCII as is, the rest as \\'hh of code page 1251."""
    out = bytearray()
    for byte in text.encode("cp1251"):
        if byte in b"\\{}":
            out += b"\\" + bytes([byte])
        elif 0x20 <= byte < 0x80:
            out.append(byte)
        else:
            out += b"\\'%02x" % byte
    return bytes(out)


def markup_to_rtf(src):
    """Turns the formula markup into RTF body bytes (no paragraph marks)."""
    out = bytearray()
    i = 0
    while i < len(src):
        c = src[i]
        if c in "_^" and src[i + 1:i + 2] == "{":
            end = src.index("}", i)
            word = b"\\sub" if c == "_" else b"\\super"
            out += b"{" + word + b" " + markup_to_rtf(src[i + 2:end]) + b"}"
            i = end + 1
        elif c == "@":
            out += b"{\\f1\\'" + src[i + 1:i + 3].lower().encode("ascii") + b"}"
            i += 3
        else:
            j = i
            while j < len(src) and src[j] not in "_^@":
                j += 1
            if j == i:
                j += 1
            out += escape_text(src[i:j])
            i = j
    return bytes(out)


def rtf_document(body):
    lines = body.split("|")
    out = bytearray(HEADER)
    out += b"\\pard\\qc\\sa60\\cf1\\f0\\fs32 " + markup_to_rtf(lines[0]) + b"\\par\r\n"
    for extra in lines[1:]:
        out += b"\\pard\\qc\\cf2\\f0\\fs20 " + markup_to_rtf(extra) + b"\\par\r\n"
    out += b"}\r\n"
    return bytes(out)
