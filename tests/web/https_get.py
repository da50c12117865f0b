"""A page fetched over HTTPS from a server that may still be starting."""

import time
import urllib.error
import urllib.request


def get_when_up(url, context, tries=200, nap=0.05):
    """The body of url as text, asked again while the connection is refused (the server
    is not listening yet); any other failure is raised at once."""
    for _ in range(tries - 1):
        try:
            with urllib.request.urlopen(url, context=context) as r:
                return r.read().decode("utf-8")
        except urllib.error.URLError as e:
            if not isinstance(e.reason, ConnectionRefusedError):
                raise
            time.sleep(nap)
    with urllib.request.urlopen(url, context=context) as r:
        return r.read().decode("utf-8")
