#!/usr/bin/env python3
"""Writes the example files from the published ITS-90 reference functions (tests/data/its90.json).

Run once from the repository root; its output is committed:
    python3 examples/make_examples.py

- sample.json: a small configuration in zendrik-cli's JSON form. Its probe of type code 2201
  stands for a type K thermocouple, the one of 2502 for a type T thermocouple; its two pairs are
  their ITS-90 functions for -200 to 0 degC.
- its90-type-k.txt, its90-type-t.txt: coefficients files with every ITS-90 range of the two types,
  one pair per inverse range; its90-sample.txt holds both.

A pair joins an inverse range with the forward function that covers its temperatures; the forward
bounds are the temperatures both share. Numbers keep their published digits.
"""
import json
import pathlib
from decimal import Decimal

ROOT = pathlib.Path(__file__).resolve().parent.parent
EXAMPLES = ROOT / "examples"
TYPE_CODES = {"K": 2201, "T": 2502}


def load_reference():
    # Numbers stay text, so the files carry exactly the published digits.
    with open(ROOT / "tests" / "data" / "its90.json") as f:
        return json.load(f, parse_float=str, parse_int=str)


def pairs_of(reference, letter):
    pairs = []
    data = reference[letter]
    for inverse in data["inverse"]:
        for forward in data["forward"]:
            low = max(Decimal(forward["tmin"]), Decimal(inverse["tmin"]))
            high = min(Decimal(forward["tmax"]), Decimal(inverse["tmax"]))
            if low < high:
                pairs.append((letter, str(low), str(high), forward, inverse))
    return pairs


def polynomial_line(code, low, high, coefficients, forward):
    numbers = " ".join(coefficients)
    tail = " \t" if forward else " "
    return f"{code}\t{low} {high}\t{len(coefficients)} {numbers}{tail}"


def coefficients_text(pairs, title):
    lines = [
        f";{title}",
        ";ITS-90 reference functions (NIST Monograph 175), degC to mV and back.",
        ";Each pair: forward line (type, lower and upper bound in degC, count, a0 a1 ...),",
        ";then the inverse line (type, lower and upper bound in mV, count, a0 a1 ...).",
        ";Number of thermocouple correction polynomial pairs",
        str(len(pairs)),
        "",
    ]
    for letter, low, high, forward, inverse in pairs:
        code = TYPE_CODES[letter]
        note = "; type {} from {} to {} degC; published inverse error {} to {} degC".format(
            letter, low, high, inverse["error_min"], inverse["error_max"])
        if forward["exponential"] is not None:
            note += "; the forward function's exponential term is left out"
        lines.append(note)
        lines.append(polynomial_line(code, low, high, forward["coefficients"], True))
        lines.append(polynomial_line(code, inverse["emf_min"], inverse["emf_max"],
                                     inverse["coefficients"], False))
        lines.append("")
    return "\n".join(lines)


def number(text):
    return json.loads(text)


def polynomial_json(code, low, high, coefficients):
    return {"thermocoupleType": code, "lowerBound": number(low), "upperBound": number(high),
            "coefficients": [number(c) for c in coefficients]}


def probe(name, type_code, order_key, rows_a):
    return {"name": name, "typeCode": type_code, "orderKey": order_key, "auxWord": 0,
            "attrByte": 1, "attrWord": 0, "attrLong": 0, "attrValue": "0000000000000000",
            "rowsAByte": 1, "rowsA": rows_a, "rowsBByte": 0, "rowsB": []}


def sample(reference):
    pairs = []
    for letter in ("K", "T"):
        forward = reference[letter]["forward"][0]  # -270 to 0 degC
        inverse = reference[letter]["inverse"][0]  # -200 to 0 degC
        code = TYPE_CODES[letter]
        pairs.append({
            "forward": polynomial_json(code, "-200.0", "0.0", forward["coefficients"]),
            "inverse": polynomial_json(code, inverse["emf_min"], inverse["emf_max"],
                                       inverse["coefficients"])})
    row = [{"leadValue": "0100000000000000", "values": [-200.0, 0.0, 0.25]}]
    return {
        "format": "kvr-json", "formatVersion": 1,
        "probes": [probe("Kiln top", 2201, 1, row), probe("Flue gas", 2502, 2, row),
                   probe("Room", 1401, 3, [])],
        "polynomialPairs": pairs,
        "tableRecords": [{
            "name": "Alarm limits", "kind": 12, "auxWord": 0,
            "entryTables": [[{"wordA": 1, "wordB": 0, "wordC": 0, "valueA": "0000000000c08240",
                              "valueB": "0000000000006940"}], [], [], []],
            "opaqueBytes": ""}],
        "compactRecords": [{"wordA": 1, "wordB": 2, "wordC": 3, "longValue": 60}],
    }


def main():
    reference = load_reference()
    k, t = pairs_of(reference, "K"), pairs_of(reference, "T")
    files = {
        "its90-type-k.txt": coefficients_text(k, "Type K thermocouple as probe type 2201"),
        "its90-type-t.txt": coefficients_text(t, "Type T thermocouple as probe type 2502"),
        "its90-sample.txt": coefficients_text(k + t, "Types K (2201) and T (2502)"),
    }
    for name, text in files.items():
        (EXAMPLES / name).write_text(text + "\n")
    (EXAMPLES / "sample.json").write_text(json.dumps(sample(reference), indent=2) + "\n")


if __name__ == "__main__":
    main()
