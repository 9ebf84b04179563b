#!/usr/bin/env python3
"""Writes the short meanings of the game's words to resources/Words/meanings.json.

    python3 tools/meanings/extract_meanings.py [wordnet-dir]

Reads the WordNet 3.0 database of the Debian package wordnet-base
(/usr/share/wordnet by default) and takes, for every entry of every
category's word list, the first sense's definition (nouns first, then
verbs, adjectives and adverbs). Entries without one get none and are listed
on standard output. The WordNet licence is copied beside the output as
resources/Words/WORDNET-LICENSE.txt. Run again after a word list changes and
commit both files; the build does not depend on this script.
"""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
RESOURCES = os.path.join(ROOT, "resources")
LICENCE = "/usr/share/doc/wordnet-base/copyright"
PARTS = ["noun", "verb", "adj", "adv"]


def game_words():
    with open(os.path.join(RESOURCES, "Config", "Game", "GameConfig.json"), encoding="utf-8") as f:
        config = json.load(f)
    words = set()
    for category in config["categories"]:
        path = os.path.join(RESOURCES, category["wordsFile"])
        if not os.path.isfile(path):
            path += ".txt"
        with open(path, encoding="utf-8") as f:
            for line in f:
                entry = line.strip()
                if entry:
                    words.add(entry.lower())
    return sorted(words)


def first_offsets(wordnet):
    """lemma -> (part, offset of its first sense), the first part that has it."""
    found = {}
    for part in PARTS:
        with open(os.path.join(wordnet, "index." + part), encoding="latin-1") as f:
            for line in f:
                if line.startswith(" "):
                    continue  # the licence header
                fields = line.split()
                lemma, synsets = fields[0], int(fields[2])
                pointers = int(fields[3])
                offsets = fields[6 + pointers:]
                if lemma not in found and synsets > 0 and offsets:
                    found[lemma] = (part, int(offsets[0]))
    return found


def gloss(wordnet, part, offset):
    with open(os.path.join(wordnet, "data." + part), "rb") as f:
        f.seek(offset)
        line = f.readline().decode("latin-1")
    text = line.split(" | ", 1)[1].strip() if " | " in line else ""
    # The definition without its quoted examples.
    definition = text.split(';')[0].strip()
    return definition


def main():
    wordnet = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/wordnet"
    if not os.path.isfile(os.path.join(wordnet, "index.noun")):
        sys.exit("WordNet is not in %s: install the Debian package wordnet-base" % wordnet)
    offsets = first_offsets(wordnet)
    meanings, missing = {}, []
    for word in game_words():
        key = word.replace(" ", "_")
        # A plural entry ("noodles") by its singular when WordNet lists only that.
        candidates = [key] + [key[:-n] for n in (1, 2) if key.endswith("s"[:n] if n == 1 else "es")]
        hit = next((c for c in candidates if c in offsets), None)
        if hit is not None:
            meanings[word] = gloss(wordnet, *offsets[hit])
        else:
            missing.append(word)
    out = os.path.join(RESOURCES, "Words", "meanings.json")
    with open(out, "w", encoding="utf-8") as f:
        json.dump({"source": "WordNet 3.0 (see WORDNET-LICENSE.txt)", "meanings": meanings}, f, indent=1,
                  ensure_ascii=False, sort_keys=True)
        f.write("\n")
    with open(LICENCE, encoding="utf-8") as src, \
            open(os.path.join(RESOURCES, "Words", "WORDNET-LICENSE.txt"), "w", encoding="utf-8") as dst:
        dst.write("The meanings in meanings.json are the first-sense definitions of WordNet 3.0,\n"
                  "as packaged by Debian (wordnet-base). Its copyright file follows.\n\n")
        dst.write(src.read())
    print("%d meanings written to %s" % (len(meanings), os.path.relpath(out, ROOT)))
    if missing:
        print("No WordNet entry for %d words:" % len(missing))
        for word in missing:
            print("  " + word)


if __name__ == "__main__":
    main()
