"""A private PostgreSQL server for the tests and the benchmark of push, pull and network.

    with PrivateServer() as server:        # raises Unavailable, with the reason, where no server can run
        server.sql("SELECT 1")             # through psql, as the superuser
        url = server.url("nimbrel")        # a database made with server.create_database("nimbrel")

The server's data, its Unix socket and its log are in a temporary folder; it listens on no TCP port
(listen_addresses is empty) and is stopped, and the folder removed, at the end. initdb and postgres refuse to run as
root: as root they run as Debian's `postgres` user (runuser), in a folder that user owns. Authentication is `trust`
except for the roles given to `password_roles`, which must give a SCRAM password over the socket too.
"""
import glob
import os
import pwd
import shutil
import signal
import subprocess
import tempfile
import time


class Unavailable(Exception):
    pass


def server_programs():
    """The folder of initdb, postgres and psql: pg_config's, else the newest of Debian's."""
    candidates = []
    if shutil.which("pg_config"):
        done = subprocess.run(["pg_config", "--bindir"], capture_output=True, text=True)
        if done.returncode == 0:
            candidates.append(done.stdout.strip())
    candidates += sorted(glob.glob("/usr/lib/postgresql/*/bin"), key=lambda p: int(p.split("/")[-2]), reverse=True)
    for folder in candidates:
        if all(os.access(os.path.join(folder, p), os.X_OK) for p in ("initdb", "postgres", "psql")):
            return folder
    raise Unavailable("no PostgreSQL server programs (initdb, postgres) found: install Debian's postgresql")


class PrivateServer:
    def __init__(self, settings=None, password_roles=()):
        self.settings = settings or {}
        self.password_roles = password_roles
        self.process = None
        self.folder = None

    # The server runs as this process's user, or as `postgres` when that is root.
    def _as_server_user(self, args):
        if os.geteuid() != 0:
            return args
        return ["runuser", "-u", "postgres", "--"] + args

    def __enter__(self):
        self.bin = server_programs()
        if os.geteuid() == 0:
            try:
                pwd.getpwnam("postgres")
            except KeyError:
                raise Unavailable("running as root, and there is no postgres user to run the server as")
        self.folder = tempfile.mkdtemp(prefix="nimbrel-pg-")
        try:
            self._start()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def _start(self):
        if os.geteuid() == 0:
            entry = pwd.getpwnam("postgres")
            os.chown(self.folder, entry.pw_uid, entry.pw_gid)
        os.chmod(self.folder, 0o755)
        self.data = os.path.join(self.folder, "data")
        self.superuser = "postgres" if os.geteuid() == 0 else pwd.getpwuid(os.geteuid()).pw_name
        init = subprocess.run(self._as_server_user(
            [os.path.join(self.bin, "initdb"), "-D", self.data, "-A", "trust", "-E", "UTF8", "--locale=C",
             "-U", self.superuser, "--no-sync"]), capture_output=True, text=True)
        if init.returncode != 0:
            raise Unavailable("initdb failed: " + (init.stderr.strip().splitlines() or ["?"])[-1])
        if self.password_roles:
            hba = os.path.join(self.data, "pg_hba.conf")
            lines = "".join(f"local all {role} scram-sha-256\n" for role in self.password_roles)
            with open(hba) as f:
                rest = f.read()
            with open(hba, "w") as f:
                f.write(lines + rest)
        options = {"listen_addresses": "", "unix_socket_directories": self.folder, "max_connections": "100",
                   "logging_collector": "off"}
        options.update(self.settings)
        args = [os.path.join(self.bin, "postgres"), "-D", self.data]
        for key, value in options.items():
            args += ["-c", f"{key}={value}"]
        self._launch(self._as_server_user(args))

    def _launch(self, args):
        self.log = open(os.path.join(self.folder, "server.log"), "ab")
        self.process = subprocess.Popen(args, stdout=self.log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        deadline = time.monotonic() + 30
        while True:
            if self.process.poll() is not None:
                raise Unavailable("the server stopped at its start: " + self.log_tail())
            ready = subprocess.run([os.path.join(self.bin, "pg_isready"), "-q", "-h", self.folder],
                                   capture_output=True)
            if ready.returncode == 0:
                return
            if time.monotonic() > deadline:
                raise Unavailable("the server did not start within 30 s: " + self.log_tail())
            time.sleep(0.02)

    def log_tail(self):
        try:
            with open(os.path.join(self.folder, "server.log"), errors="replace") as f:
                lines = f.read().strip().splitlines()
            return lines[-1] if lines else "(no log)"
        except OSError:
            return "(no log)"

    def kill(self):
        """Stops the server at once, as a crash would (SIGQUIT: every backend ends, no shutdown checkpoint)."""
        self._stop(signal.SIGQUIT)

    def restart(self):
        """Starts the server again on the same data, after kill()."""
        self._stop(signal.SIGQUIT)
        self.log.close()
        self._launch(self.process.args)

    def _stop(self, sig):
        if not self.process or self.process.poll() is not None:
            return
        # The postmaster's own id: runuser waits for it as a child of its own.
        try:
            with open(os.path.join(self.data, "postmaster.pid")) as f:
                os.kill(int(f.readline()), sig)
        except (OSError, ValueError):
            self.process.send_signal(sig)
        try:
            self.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()

    def __exit__(self, *exc):
        self._stop(signal.SIGINT)  # fast shutdown
        if getattr(self, "log", None):
            self.log.close()
        if self.folder:
            shutil.rmtree(self.folder, ignore_errors=True)
        return False

    def conninfo(self, database="postgres", user=None):
        """A key=value connection string for `database` over the server's socket."""
        return f"host={self.folder} dbname={database} user={user or self.superuser}"

    def url(self, database="postgres", user=None):
        """The same as a postgresql:// URL."""
        return f"postgresql://{user or self.superuser}@/{database}?host={self.folder}"

    def sql(self, statement, database="postgres", user=None, check=True):
        """Runs `statement` with psql; its rows as lists of texts (unaligned, tab-separated)."""
        done = subprocess.run([os.path.join(self.bin, "psql"), "-X", "-q", "-A", "-t", "-F", "\t",
                               "-v", "ON_ERROR_STOP=1", "-d", self.conninfo(database, user), "-c", statement],
                              capture_output=True, text=True, timeout=60)
        if check and done.returncode != 0:
            raise RuntimeError(f"psql: {statement}: {done.stderr.strip()}")
        return [line.split("\t") for line in done.stdout.splitlines() if line != ""]

    def create_database(self, name):
        self.sql(f'CREATE DATABASE "{name}"')
        return self.url(name)
