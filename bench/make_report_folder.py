#!/usr/bin/env python3
"""Writes a folder of report documents for the summary benchmark.

    make_report_folder.py ORBREPORT COUNT FOLDER

Collects a few reports on this computer with ORBREPORT (one per combination of domains), then
writes COUNT documents into FOLDER (in sub-folders of 1000, as a mail archive would hold them)
with varied identifier, subject, body, type, flags, product build and version, operating system,
database server, processor, memory and locale. The same COUNT always gives the same documents.
"""
import os
import random
import re
import subprocess
import sys
import tempfile

DOMAIN_SETS = ["all", "AppVer,DBMS,SysVer,CPU", "SysVer,CPU,Locale", "AppVer,SysVer"]
TYPES = ["fdtInfo", "fdtSmallError", "fdtMediumError", "fdtCriticalError", "fdtFuncOrder"]
FLAGS = ["bfRepeatable", "bfMultimachine", "bfLogIncluded"]
SUBJECTS = ["Print preview freezes", "Crash &amp; restart on save", "Order: export to &lt;CSV>",
            "Caf&#xE9; list shows wrong totals", "Login takes a minute", "Mail service stops"]
BUILDS = ["R1.2 build 34", "R1.2 build 31", "R1.1 build 77", "R1.3 build 2"]
VERSIONS = ["1.2.0.34", "1.2.0.31", "1.1.0.77", "1.3.0.2", ""]
SYSTEMS = ["Windows 10 Pro (Build 19045)", "Windows 11 Pro (Build 22631)",
           "Windows Server 2019 (Build 17763)", "Windows 7 Service Pack 1 (Build 7601)",
           "Debian GNU/Linux 12 (bookworm), kernel 6.1.0"]
DBMS = ["2.5.9.27139", "3.0.11.33703", "4.0.4.3010", ""]
CPUS = ["Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz", "AMD Ryzen 7 5800X 8-Core Processor",
        "Intel(R) Xeon(R) Gold 6230 CPU @ 2.10GHz"]
LOCALES = [("English (United States)", "$0409"), ("Polish (Poland)", "$0415"),
           ("German (Germany)", "$0407"), ("Czech (Czech Republic)", "$0405")]


def collect(orbreport, domains):
    with tempfile.NamedTemporaryFile(suffix=".xml", delete=False) as f:
        path = f.name
    try:
        subprocess.run([orbreport, "collect", "--domains", domains, "--output", path], check=True)
        with open(path, "rb") as f:
            return f.read().decode("ascii")
    finally:
        os.remove(path)


def set_item(text, key, value):
    return re.sub(r"<SLI>" + re.escape(key) + r"=[^<]*</SLI>",
                  lambda _: "<SLI>" + key + "=" + value + "</SLI>", text, count=1)


def set_element(text, name, value):
    return re.sub(r"<" + name + r">.*?</" + name + r">",
                  lambda _: "<" + name + ">" + value + "</" + name + ">", text, count=1, flags=re.S)


def vary(template, rng):
    text = set_element(template, "RID", "%05X" % rng.randrange(0x100000))
    text = set_element(text, "Subject", rng.choice(SUBJECTS))
    body = "\r\n".join("Step %d: open the list &amp; press F%d." % (i, i % 12 + 1)
                       for i in range(rng.randrange(1, 12)))
    text = set_element(text, "Body", body)
    text = set_element(text, "FeedbackType", rng.choice(TYPES))
    flags = "".join("<SLI>%s</SLI>" % f for f in FLAGS if rng.random() < 0.4)
    text = re.sub(r"<BugFlagList>.*?</BugFlagList>", "", text)
    if flags:
        text = text.replace("<ReportVersion>", "<BugFlagList>%s</BugFlagList><ReportVersion>"
                            % flags, 1)
    text = set_item(text, "BuildVer", rng.choice(BUILDS))
    text = set_item(text, "RegClientVersion", rng.choice(VERSIONS))
    text = set_item(text, "OSVersion", rng.choice(SYSTEMS))
    text = set_item(text, "DBMSVersion", rng.choice(DBMS))
    text = set_item(text, "CPUName", rng.choice(CPUS))
    text = set_item(text, "RAMTotal", str(rng.choice([2048, 4096, 8192, 16384, 32768])))
    locale, locale_id = rng.choice(LOCALES)
    text = set_item(text, "DefaultLocale", locale)
    return set_item(text, "DefaultLocaleID", locale_id)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    orbreport, count, folder = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    templates = [collect(orbreport, domains) for domains in DOMAIN_SETS]
    rng = random.Random(count)
    for i in range(count):
        sub = os.path.join(folder, "%03d" % (i // 1000))
        os.makedirs(sub, exist_ok=True)
        with open(os.path.join(sub, "report%06d.xml" % i), "wb") as f:
            f.write(vary(templates[i % len(templates)], rng).encode("ascii"))


if __name__ == "__main__":
    main()
