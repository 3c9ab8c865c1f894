#!/usr/bin/env python3
"""Writes content/remote/: the content server's folder of the default run and the tests.

It holds a newer catalog than the shipped one ("catalog_arclane.json" with its MD5 in
"catalog_arclane.hash"): every shipped asset as it is, but the hot-resource record of version 2, one
changed table text and one changed script, each a remote entry with its size and MD5 and its file below
content/remote/hot/. Run it again after changing the shipped catalog or one of the three files.
"""
import hashlib
import json
import os
import re

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
OUT = os.path.join(ROOT, "remote")
VERSION = "2"
CHANGED_TABLE = "firebase_custom_event"
CHANGED_SCRIPT = "TitanChallengeDataDefs"


def strip_comments(text):
    return "\n".join(line for line in text.splitlines() if not line.strip().startswith("//"))


def remote(address, kind, name, data, labels=(), extra=None):
    path = os.path.join(OUT, "hot", name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    entry = {"address": address, "type": kind, "file": "hot/" + name, "labels": list(labels),
             "size": len(data), "md5": hashlib.md5(data).hexdigest()}
    entry.update(extra or {})
    return entry


def main():
    shipped = json.loads(re.sub(r",(\s*[\]}])", r"\1", strip_comments(open(os.path.join(ROOT, "catalog.json")).read())))
    entries = [e for e in shipped["entries"] if e["address"] != "Config/_hot_res_info"]
    hot_res = json.dumps({"config_code": "sample-000" + VERSION, "hot_res_version": VERSION}).encode()
    entries.append(remote("Config/_hot_res_info", "text", "_hot_res_info.json", hot_res))
    # The tables: the scrambled texts and the language stay a folder rule; the JSON ones are listed.
    folders = []
    for rule in shipped["folders"]:
        if rule["folder"] == "Config_QUILLON":
            folders.append(dict(rule, extensions=[".txt", ".csv"]))
            for name in sorted(os.listdir(os.path.join(ROOT, "Config_QUILLON"))):
                stem, ext = os.path.splitext(name)
                if ext != ".json" or stem in (CHANGED_TABLE, "_hot_res_info"):
                    continue
                entries.append({"address": "Config_QUILLON/" + stem, "type": "text",
                                "file": "Config_QUILLON/" + name, "labels": ["Config"]})
            entries.append(remote("Config_QUILLON/_hot_res_info", "text", "_hot_res_info.json", hot_res, ["Config"]))
            table = json.load(open(os.path.join(ROOT, "Config_QUILLON", CHANGED_TABLE + ".json")))
            table["array"].append({"id": 2, "name": "hot_update_applied", "event_type": 1, "param1": 0, "param2": 0})
            entries.append(remote("Config_QUILLON/" + CHANGED_TABLE, "text", CHANGED_TABLE + ".json",
                                  json.dumps(table).encode(), ["Config"]))
        elif rule["folder"] == "lua/scripts":
            base = os.path.join(ROOT, "lua", "scripts")
            for folder, _, files in sorted(os.walk(base)):
                for name in sorted(files):
                    if not name.endswith(".lua") or name.startswith("."):
                        continue
                    rel = os.path.relpath(os.path.join(folder, name), base).replace(os.sep, "/")
                    module = rel[:-4]
                    if module == CHANGED_SCRIPT:
                        continue
                    entries.append({"address": "LuaScripts/" + module, "type": "lua",
                                    "file": "lua/scripts/" + rel, "encode": False})
            source = open(os.path.join(base, CHANGED_SCRIPT + ".lua"), "rb").read()
            source += b"-- delivered by the hot update of version " + VERSION.encode() + b"\n"
            entries.append(remote("LuaScripts/" + CHANGED_SCRIPT, "lua", CHANGED_SCRIPT + ".lua", source,
                                  extra={"encode": False}))
        else:
            folders.append(rule)
    catalog = (json.dumps({"version": shipped.get("version", 1), "entries": entries, "folders": folders},
                          ensure_ascii=False, indent=1) + "\n").encode()
    with open(os.path.join(OUT, "catalog_arclane.json"), "wb") as f:
        f.write(catalog)
    with open(os.path.join(OUT, "catalog_arclane.hash"), "w") as f:
        f.write(hashlib.md5(catalog).hexdigest())


if __name__ == "__main__":
    main()
