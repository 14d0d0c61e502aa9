#!/usr/bin/env python3
"""Checks that every thread_local of the code holds a plain value.

A thread's own object with a destructor is not safe in the Windows build:
there (MinGW's emulated thread storage) a thread that ends gives back the
memory of its thread_local objects first and only then runs their
destructors, on memory another thread may already have been handed. A
std::string or std::vector left by a background task then frees or
overwrites what the main thread holds at that moment, which made a valid
file's check fail now and then, or the program crash. So a thread_local is
a number, a bool or a pointer (what it points to is the code's own to free),
and the rest lives in the object that uses it.

Prints each thread_local of src/, tools/ and tests/ of another type and
exits with 1 when there is one.

    scripts/check-thread-locals.py [project folder]
"""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)

PLAIN = {
    "bool", "char", "signed char", "unsigned char", "wchar_t", "char16_t", "char32_t",
    "short", "unsigned short", "int", "unsigned", "unsigned int", "long", "unsigned long",
    "long long", "unsigned long long", "float", "double", "long double",
    "size_t", "ptrdiff_t", "int8_t", "uint8_t", "int16_t", "uint16_t", "int32_t", "uint32_t",
    "int64_t", "uint64_t", "intptr_t", "uintptr_t",
}


def without_comments(text):
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def plain(declared):
    """True when the type of `declared` (the text between thread_local and
    the declaration's =, ;, { or (, the name last) is a plain value."""
    m = re.fullmatch(r"\s*(.*?)\s*\b\w+\s*", declared, flags=re.S)
    type_text = re.sub(r"\b(static|const|constexpr|inline|volatile)\b", " ", m.group(1) if m else declared)
    type_text = " ".join(type_text.split())
    return type_text.endswith("*") or type_text.removeprefix("std::") in PLAIN


problems = []
for folder in ("src", "tools", "tests"):
    for path in sorted((root / folder).rglob("*")):
        if path.suffix not in (".cpp", ".h", ".hpp", ".cc") or not path.is_file():
            continue
        text = without_comments(path.read_text(encoding="utf-8", errors="replace"))
        for m in re.finditer(r"\bthread_local\b([^=;{(]*)", text):
            if not plain(m.group(1)):
                line = text.count("\n", 0, m.start()) + 1
                problems.append(f"{path.relative_to(root)}:{line}: thread_local{m.group(1).rstrip()}: a thread's "
                                "own object must be a number, a bool or a pointer (its destructor would run on "
                                "memory already given back in the Windows build)")

for p in problems:
    print(p)
sys.exit(1 if problems else 0)
