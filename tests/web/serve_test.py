"""The page's local server: the types a browser needs, the isolation and cache
headers on every answer, nothing served from outside its folder, and what it
prints for the person who starts it."""

import http.client
import os
import signal
import subprocess
import sys
import tempfile
import threading
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SERVE = os.path.join(HERE, "..", "..", "hosts", "web", "serve.py")
sys.path.insert(0, os.path.dirname(SERVE))
import serve  # noqa: E402


class ServerTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.root = os.path.join(cls.folder.name, "page")
        os.makedirs(os.path.join(cls.root, "fonts"))
        cls.files = {
            "index.html": "text/html; charset=utf-8",
            "wumblefold.js": "text/javascript; charset=utf-8",
            "wumblefold.wasm": "application/wasm",
            "wumblefold.data": "application/octet-stream",
            "manifest.webmanifest": "application/manifest+json",
            "icon-192.png": "image/png",
            "fonts/NotoSans-Regular.ttf": "font/ttf",
            "fonts/NotoSansCJK-Regular.otf": "font/otf",
        }
        for name in cls.files:
            with open(os.path.join(cls.root, name), "wb") as f:
                f.write(b"x" * 10)
        with open(os.path.join(cls.folder.name, "secret.txt"), "w") as f:
            f.write("not for the network")
        os.symlink(os.path.join(cls.folder.name, "secret.txt"), os.path.join(cls.root, "link_out.txt"))
        os.symlink(os.path.join(cls.root, "index.html"), os.path.join(cls.root, "link_in.html"))
        cls.server = serve.make_server(cls.root, "127.0.0.1", 0)
        cls.port = cls.server.server_address[1]
        cls.thread = threading.Thread(target=cls.server.serve_forever, daemon=True)
        cls.thread.start()

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()
        cls.server.server_close()
        cls.folder.cleanup()

    def get(self, path, method="GET"):
        # http.client sends the path exactly as given: no client-side clean-up of `..`.
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        connection.request(method, path)
        answer = connection.getresponse()
        body = answer.read()
        connection.close()
        return answer, body

    def test_every_kind_of_file_has_its_type_and_the_headers(self):
        for name, kind in self.files.items():
            for method in ("GET", "HEAD"):
                with self.subTest(name=name, method=method):
                    answer, body = self.get("/" + name, method)
                    self.assertEqual(answer.status, 200)
                    self.assertEqual(answer.getheader("Content-Type"), kind)
                    self.assertEqual(answer.getheader("Cross-Origin-Opener-Policy"), "same-origin")
                    self.assertEqual(answer.getheader("Cross-Origin-Embedder-Policy"), "require-corp")
                    self.assertEqual(answer.getheader("Cross-Origin-Resource-Policy"), "same-origin")
                    self.assertEqual(answer.getheader("Cache-Control"), "no-cache")
                    self.assertEqual(body, b"x" * 10 if method == "GET" else b"")

    def test_the_folder_itself_is_its_page(self):
        answer, _ = self.get("/")
        self.assertEqual(answer.status, 200)
        self.assertEqual(answer.getheader("Content-Type"), "text/html; charset=utf-8")
        answer, _ = self.get("/?v=2")
        self.assertEqual(answer.status, 200)

    def test_nothing_outside_the_root_is_served(self):
        outside = ["/../secret.txt", "/%2e%2e/secret.txt", "/fonts/../../secret.txt", "/fonts/%2E%2E/%2e%2e/secret.txt",
                   "/..%2fsecret.txt", "/..\\secret.txt", "/link_out.txt"]
        for path in outside:
            with self.subTest(path=path):
                answer, body = self.get(path)
                self.assertIn(answer.status, (403, 404))
                self.assertNotIn(b"not for the network", body)
        # Even an error answer keeps the isolation headers.
        answer, _ = self.get("/../secret.txt")
        self.assertEqual(answer.getheader("Cross-Origin-Embedder-Policy"), "require-corp")

    def test_links_and_misses_inside_the_root(self):
        answer, _ = self.get("/link_in.html")
        self.assertEqual(answer.status, 200)
        answer, _ = self.get("/missing.wasm")
        self.assertEqual(answer.status, 404)
        answer, _ = self.get("/fonts/")
        self.assertEqual(answer.status, 404, "a folder without a page is not listed")

    def test_the_command_says_where_to_open_it_and_how_to_stop(self):
        process = subprocess.Popen([sys.executable, SERVE, "--root", self.root, "--host", "0.0.0.0", "--port", "0"],
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        try:
            lines = [process.stdout.readline() for _ in range(3)]
            self.assertRegex(lines[0], r"^Serving .* at http://127\.0\.0\.1:\d+/$")
            self.assertRegex(lines[1], r"tablet|network")
            self.assertIn("Ctrl+C", lines[2])
            port = int(lines[0].rsplit(":", 1)[1].strip("/\n"))
            connection = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
            connection.request("GET", "/wumblefold.wasm")
            self.assertEqual(connection.getresponse().getheader("Content-Type"), "application/wasm")
            connection.close()
            process.send_signal(signal.SIGINT)
            self.assertEqual(process.wait(10), 0)
        finally:
            if process.poll() is None:
                process.kill()
            process.communicate()

    def test_a_folder_without_a_page_or_a_taken_port_is_said_plainly(self):
        empty = os.path.join(self.folder.name, "empty")
        os.makedirs(empty, exist_ok=True)
        run = subprocess.run([sys.executable, SERVE, "--root", empty, "--port", "0"], capture_output=True, text=True,
                             timeout=30)
        self.assertEqual(run.returncode, 1)
        self.assertIn("no index.html", run.stderr)
        run = subprocess.run([sys.executable, SERVE, "--root", self.root, "--port", str(self.port)],
                             capture_output=True, text=True, timeout=30)
        self.assertEqual(run.returncode, 1)
        self.assertIn("cannot listen", run.stderr)


if __name__ == "__main__":
    unittest.main()
