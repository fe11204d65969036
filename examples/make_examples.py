#!/usr/bin/env python3
"""Writes the example files from the published ITS-90 reference functions (data/its90.json).

Run once from the repository root after a build, since zendrik-cli fits some of the pairs; its
output is committed:
    python3 examples/make_examples.py [build/src/cli/zendrik-cli]

- sample.json: a small configuration in zendrik-cli's JSON form. Its probe of type code 2201
  stands for a type K thermocouple, the one of 2502 for a type T thermocouple; its two pairs are
  their ITS-90 functions for -200 to 0 degC.
- its90-type-k.txt, its90-type-t.txt: coefficients files with every ITS-90 range of the two types,
  one pair per inverse range; its90-sample.txt holds both.

A pair joins an inverse range with the forward function that covers its temperatures; the forward
bounds are the temperatures both share. Numbers keep their published digits, except where leaving
out the forward function's exponential term (type K above 0 degC) would cost more than the fit's
forward tolerance: there the file has the pairs that `zendrik-cli fit` makes of the full function.

- certificate-type-k.txt: the points of a made-up calibration certificate of the sample's type K
  thermocouple (its EMF at eight temperatures, rounded to the microvolt as certificates give it);
  certificate-type-k-pairs.txt: the pairs that `zendrik-cli fit` makes from it for 0 to 1200 degC.
"""
import json
import math
import pathlib
import subprocess
import sys
from decimal import Decimal

ROOT = pathlib.Path(__file__).resolve().parent.parent
EXAMPLES = ROOT / "examples"
TYPE_CODES = {"K": 2201, "T": 2502}
FORWARD_TOLERANCE = 0.0005  # mV, zendrik-cli fit's default

# The certificate: where the thermocouple was compared, and how far it is off the reference
# function (mV, t in degC), a deviation of the usual size for a new type K thermocouple.
CERTIFICATE_TEMPERATURES = [0.01, 99.96, 250.12, 399.85, 600.3, 800.05, 999.7, 1199.6]


def certificate_deviation(t):
    return 0.004 + 2.6e-5 * t - 1.1e-8 * t * t


def load_reference():
    # Numbers stay text, so the files carry exactly the published digits.
    with open(ROOT / "data" / "its90.json") as f:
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


def reference_emf(data, t):
    """The reference function at t: the segment that holds t, the lower one at a shared bound."""
    segment = next((s for s in data["forward"] if t <= float(s["tmax"])), data["forward"][-1])
    emf = sum(float(c) * t ** i for i, c in enumerate(segment["coefficients"]))
    term = segment["exponential"]
    if term is not None:
        emf += float(term["a0"]) * math.exp(float(term["a1"]) * (t - float(term["a2"])) ** 2)
    return emf


def term_matters(forward, low, high):
    """Whether leaving out the exponential term errs by more than the fit's forward tolerance."""
    term = forward["exponential"]
    if term is None:
        return False
    a0, a1, a2 = (float(term[k]) for k in ("a0", "a1", "a2"))
    peak = min(max(a2, float(low)), float(high))  # the term is largest nearest to a2
    return a0 * math.exp(a1 * (peak - a2) ** 2) > FORWARD_TOLERANCE


def fitted_lines(cli, letter, low, high):
    """The data lines of the pairs that zendrik-cli fit makes for the standard function."""
    out = subprocess.run(
        [cli, "fit", "--standard", letter, "--range", f"{low}:{high}", "--pair-type",
         str(TYPE_CODES[letter])], check=True, capture_output=True, text=True)
    data = [line for line in out.stdout.splitlines() if line.strip() and not line.startswith(";")]
    return data[1:], out.stderr.strip().splitlines()


def coefficients_text(pairs, title, cli):
    lines = [
        f";{title}",
        ";ITS-90 reference functions (NIST Monograph 175), degC to mV and back.",
        ";Each pair: forward line (type, lower and upper bound in degC, count, a0 a1 ...),",
        ";then the inverse line (type, lower and upper bound in mV, count, a0 a1 ...).",
        ";Number of thermocouple correction polynomial pairs",
        str(len(pairs)),
        "",
    ]
    count = 0
    for letter, low, high, forward, inverse in pairs:
        code = TYPE_CODES[letter]
        if cli and term_matters(forward, low, high):
            data, figures = fitted_lines(cli, letter, float(low), float(high))
            lines.append(f"; type {letter} from {low} to {high} degC: no published pair holds the "
                         "forward function's exponential term; fitted by")
            lines.append(f";   zendrik-cli fit --standard {letter} --range "
                         f"{float(low):g}:{float(high):g} --pair-type {code}")
            lines += [";   " + figure.replace("\u00b0C", "degC") for figure in figures]
            lines += data
            lines.append("")
            count += len(data) // 2
            continue
        note = "; type {} from {} to {} degC; published inverse error {} to {} degC".format(
            letter, low, high, inverse["error_min"], inverse["error_max"])
        if forward["exponential"] is not None:
            note += ("; the forward function's exponential term is left out"
                     + (", below 0.0005 mV here" if cli else ""))
        lines.append(note)
        lines.append(polynomial_line(code, low, high, forward["coefficients"], True))
        lines.append(polynomial_line(code, inverse["emf_min"], inverse["emf_max"],
                                     inverse["coefficients"], False))
        lines.append("")
        count += 1
    lines[5] = str(count)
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


def certificate(reference):
    lines = [
        "# Calibration certificate 2026-0417 (an example made up for Zendrik)",
        "# Item: type K thermocouple, mineral-insulated, 3 mm, serial KT-20931 (\"Kiln top\")",
        "# Method: comparison with a type S reference thermocouple in a furnace, and at the ice point",
        "# Reference junction: 0 degC. Expanded uncertainty (k = 2): 0.3 degC up to 600 degC,",
        "# 0.6 degC above.",
        "#",
        "# temperature (degC)   EMF of the item (mV)",
    ]
    for t in CERTIFICATE_TEMPERATURES:
        emf = reference_emf(reference["K"], t) + certificate_deviation(t)
        lines.append("%10.2f            %7.3f" % (t, emf))
    return "\n".join(lines) + "\n"


def main():
    cli = sys.argv[1] if len(sys.argv) > 1 else str(ROOT / "build" / "src" / "cli" / "zendrik-cli")
    reference = load_reference()
    k, t = pairs_of(reference, "K"), pairs_of(reference, "T")
    files = {
        "its90-type-k.txt": coefficients_text(k, "Type K thermocouple as probe type 2201", cli),
        "its90-type-t.txt": coefficients_text(t, "Type T thermocouple as probe type 2502", cli),
        # Both types as published, the pair that cannot hold type K's exponential term included:
        # what check finds in it is part of README's walk-through.
        "its90-sample.txt": coefficients_text(k + t, "Types K (2201) and T (2502)", None),
    }
    for name, text in files.items():
        (EXAMPLES / name).write_text(text + "\n")
    (EXAMPLES / "sample.json").write_text(json.dumps(sample(reference), indent=2) + "\n")
    (EXAMPLES / "certificate-type-k.txt").write_text(certificate(reference))
    fitted = subprocess.run(
        [cli, "fit", "--standard", "K", "--range", "0:1200", "--pair-type", "2201",
         "--points", str(EXAMPLES / "certificate-type-k.txt"),
         str(EXAMPLES / "certificate-type-k-pairs.txt")], check=True, capture_output=True,
        text=True)
    sys.stderr.write(fitted.stderr)


if __name__ == "__main__":
    main()
