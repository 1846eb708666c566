"""Builds requests with zeep (an independent SOAP client) from our WSDL, remote fetching
off, and compares each with our own request after XML canonicalisation (C14N 2.0 with
prefixes rewritten, so only names, namespaces, attributes and text count).

Input (argument): a JSON file with a list of {"wsdl", "operation", "ours", "kwargs"},
kwargs being a Python expression of zeep's arguments (D is decimal.Decimal, Nil is nil).
Output: a JSON list of {"same", "zeep", "ours"}."""

import decimal
import json
import sys
from xml.etree.ElementTree import canonicalize

import zeep
from lxml import etree
from zeep.transports import Transport
from zeep.xsd import Nil


class NoRemoteFetching(Transport):
    def load(self, url):
        if "://" in url and not url.startswith("file://"):
            raise RuntimeError("remote fetching is off: " + url)
        return super().load(url)


def canonical(text):
    if isinstance(text, bytes):
        text = text.decode("utf-8")
    if text.startswith("<?xml"):
        text = text[text.index("?>") + 2:]
    return canonicalize(xml_data=text, rewrite_prefixes=True, strip_text=True)


def main():
    cases = json.load(open(sys.argv[1], encoding="utf-8"))
    clients = {}
    results = []
    for case in cases:
        client = clients.get(case["wsdl"])
        if client is None:
            client = clients[case["wsdl"]] = zeep.Client(case["wsdl"], transport=NoRemoteFetching())
        kwargs = eval(case["kwargs"], {"D": decimal.Decimal, "Nil": Nil})
        message = client.create_message(client.service, case["operation"], **kwargs)
        theirs = canonical(etree.tostring(message))
        ours = canonical(case["ours"])
        results.append({"same": theirs == ours, "zeep": theirs, "ours": ours})
    json.dump(results, sys.stdout)


if __name__ == "__main__":
    main()
