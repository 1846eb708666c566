"""Checks with zeep, a SOAP stack written by others, that it reads from our WSDL (remote
fetching off) the SOAP action we send for each operation.

Arguments: WSDL file, JSON file with a list of {"operation", "action"}.
Output: a JSON list of problems, each {"operation", "problem"}; empty when all is well."""

import json
import sys

import zeep
from zeep.transports import Transport


class NoRemoteFetching(Transport):
    def load(self, url):
        if "://" in url and not url.startswith("file://"):
            raise RuntimeError("remote fetching is off: " + url)
        return super().load(url)


def main():
    wsdl, requests = sys.argv[1], json.load(open(sys.argv[2], encoding="utf-8"))
    client = zeep.Client(wsdl, transport=NoRemoteFetching())
    actions = {}
    for binding in client.wsdl.bindings.values():
        for name, operation in binding._operations.items():
            actions[name] = operation.soapaction
    problems = [{"operation": r["operation"], "problem": "zeep reads the SOAP action %r" % actions.get(r["operation"])}
                for r in requests if actions.get(r["operation"]) != r["action"]]
    json.dump(problems, sys.stdout)


if __name__ == "__main__":
    main()
