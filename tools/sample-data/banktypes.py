"""Dialog type names of a question record (line 2) and what each needs.

name: (option count, several right options allowed, content kind, has an exam window)
"""

TYPES = {
    "Basic_Dialog6": (6, False, "text", True),
    "Basic_Dialog": (6, False, "text", True),
    "Basic_Dialog8": (8, False, "text", True),
    "Basic_Dialog4": (4, False, "text", True),
    "Basic_Dialog3": (3, False, "text", True),
    "Basic_Dialog3_short": (3, False, "text", True),
    "Picture_Dialog3": (3, False, "picture", True),
    "Basic_Dialog6_multy": (6, True, "text", False),
    "Basic_Dialog6_Multy": (6, True, "text", False),
    "Formula_Dialog6": (6, False, "rtf", False),
}

# Banks from which exams are drawn: they may hold only types with an exam window.
EXAM_BANKS = ["ptb", "bou", "xvo2", "xvo3", "pred", "head", "engineer"]
TRAINING_ONLY_BANKS = ["aoy"]

PICTURE_EXTENSIONS = (".bmp", ".ico", ".wmf", ".emf")
