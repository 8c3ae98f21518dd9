#!/usr/bin/env python3
"""Writes fuzz/ServiceOperationCalls.inc: one call per public request operation
(a method returning RequestResult& whose first parameter is the result) of every
request class that is a Singleton, with arguments the input chooses. Operations
whose parameters are not plain texts, numbers or flags are left out and listed
in the file. Run from the repository root after adding services:

    python3 fuzz/gen/request_calls.py
"""
import pathlib
import re

FOLDERS = ["BaseUtil/Base/requests", "BaseUtil/Base/circulation", "pelvo/requests", "BaseUtil/Base/acquisitions/requests", "murek/requests", "catalog/records/requests", "norrel/partners/requests"]
OUT = pathlib.Path("fuzz/ServiceOperationCalls.inc")

VALUE = {
    "const std::string&": "in.Text()", "std::string": "in.Text()", "std::string_view": "in.Text()",
    "const std::string_view&": "in.Text()", "const char*": "in.Text().c_str()",
    "int": "in.Number<int>()", "long": "in.Number<long>()", "long long": "in.Number<long long>()",
    "unsigned": "in.Number<unsigned>()", "unsigned int": "in.Number<unsigned>()",
    "std::size_t": "in.Number<std::size_t>()", "size_t": "in.Number<std::size_t>()",
    "short": "in.Number<short>()", "std::int32_t": "in.Number<std::int32_t>()",
    "std::int64_t": "in.Number<std::int64_t>()", "bool": "in.Flag()", "char": "in.Char()",
    "double": "in.Real()", "vorla::Rate": "vorla::Rate::FromMillionths(in.Number<std::int64_t>())",
    "const std::vector<std::string>&": "in.Texts()", "std::vector<std::string>": "in.Texts()",
    "std::span<const long>": "in.Numbers()", "const std::vector<long>&": "in.Numbers()",
    "const std::vector<std::u16string>&": "in.WideTexts()",
}
OUT_PARAM = {
    "std::string&": "std::string", "long&": "long", "int&": "int", "bool&": "bool",
    "std::vector<std::string>&": "std::vector<std::string>",
}


def strip_comments(text):
    text = re.sub(r"//[^\n]*", "", text)
    return re.sub(r"/\*.*?\*/", "", text, flags=re.S)


def split_params(params):
    out, depth, cur = [], 0, ""
    for ch in params:
        if ch in "<(":
            depth += 1
        elif ch in ">)":
            depth -= 1
        if ch == "," and depth == 0:
            out.append(cur.strip())
            cur = ""
        else:
            cur += ch
    if cur.strip():
        out.append(cur.strip())
    return out


def param_type(param):
    param = param.split("=")[0].strip()
    match = re.match(r"(.*?[\s&*])(\w+)$", param)
    return " ".join((match.group(1) if match else param).split()).replace(" &", "&").replace(" *", "*")


def classes(text):
    for match in re.finditer(r"class (\w+)(?: final)? : ([^{]*)\{", text):
        name, bases = match.group(1), match.group(2)
        if f"Singleton<{name}>" not in bases:
            continue
        depth, i = 1, match.end()
        while depth and i < len(text):
            depth += {"{": 1, "}": -1}.get(text[i], 0)
            i += 1
        yield name, text[match.end():i - 1]


def public_operations(body):
    access, depth, i, cur = "private", 0, 0, []
    while i < len(body):
        ch = body[i]
        if ch == "{":
            if depth == 0 and access == "public":
                cur.append(";")  # an inline body ends the declaration
            depth += 1
        elif ch == "}":
            depth -= 1
        elif depth == 0:
            for word in ("public:", "private:", "protected:"):
                if body.startswith(word, i):
                    access = word[:-1]
            if access == "public":
                cur.append(ch)
        i += 1
    text = "".join(cur)
    for m in re.finditer(r"RequestResult&\s+(\w+)\(([^;]*?)\)\s*(?:const\s*)?(?:override\s*)?(?:;|$)", text):
        yield m.group(1), split_params(m.group(2))


def main():
    calls, skipped, headers = [], [], []
    for folder in FOLDERS:
        for header in sorted(pathlib.Path(folder).glob("*.h")):
            text = strip_comments(header.read_text())
            ns = re.search(r"^namespace (vorla::(?:requests|pelvo|murek|catalog|norrel)) \{", text, re.M)
            found = False
            for name, body in classes(text):
                seen = set()
                for method, params in public_operations(body):
                    if not params or param_type(params[0]) != "RequestResult&":
                        continue
                    args, locals_, ok = [], [], True
                    for n, p in enumerate(params[1:]):
                        t = param_type(p)
                        if t in VALUE:
                            args.append(VALUE[t])
                        elif re.fullmatch(r"const \w+Record\*|const std::string\*|const PrintoutParams\*", t):
                            args.append("nullptr")  # no own copy: the shared record
                        elif re.fullmatch(r"const [A-Z]\w*&", t):
                            args.append("{}")  # a settings block in its empty form
                        elif t in OUT_PARAM:
                            locals_.append(f"{OUT_PARAM[t]} v{n}{{}};")
                            args.append(f"v{n}")
                        else:
                            ok = False
                            skipped.append(f"{name}::{method} ({t})")
                            break
                    key = (method, len(params))
                    if not ok or key in seen:
                        continue
                    seen.add(key)
                    found = True
                    qualified = f"{ns.group(1)}::{name}" if ns else name
                    prefix = " ".join(locals_)
                    calls.append(f"    []([[maybe_unused]] Inputs& in, RequestResult& out) {{ {prefix}{' ' if prefix else ''}"
                                 f"{qualified}::Instance().{method}(out{''.join(', ' + a for a in args)}); }},")
            if found:
                headers.append(str(header).replace("BaseUtil/Base/", ""))
    lines = ["// Written by fuzz/gen/request_calls.py: every public request operation of the",
             "// request classes, with arguments the input chooses. Do not edit.",
             "// Left out (parameters of other kinds): " + (", ".join(skipped) or "none") + ".",
             "#ifdef VORLA_OPERATION_HEADERS"]
    lines += [f'#include "{h}"' for h in headers]
    lines += ["#else"] + calls + ["#endif", ""]
    OUT.write_text("\n".join(lines))
    print(f"{len(calls)} operations, {len(skipped)} left out, {len(headers)} headers")


if __name__ == "__main__":
    main()
