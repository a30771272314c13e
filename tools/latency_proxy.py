#!/usr/bin/env python3
"""A latency proxy on loopback, for measuring velmora as it meets a real network.

Forwards raw bytes (TLS passes through untouched) between a client and
127.0.0.1:--to, adding half of --rtt milliseconds to each direction and, before a
new connection's first bytes, one more round trip to stand for the TCP handshake.
Prints "READY port=<port>" once it listens, writes one line per new connection to
--log ("<monotonic seconds>\tconnect"), and exits when its standard input closes.
"""

import argparse
import asyncio
import sys
import time


async def pipe(reader, writer, delay, ready):
    """One direction of one connection: bytes leave `delay` seconds after they arrived, in order."""
    queue = asyncio.Queue()

    async def send():
        while True:
            due, data = await queue.get()
            await asyncio.sleep(max(0.0, due - time.monotonic()))
            if data is None:
                break
            writer.write(data)
            await writer.drain()
        if writer.can_write_eof():
            writer.write_eof()

    sender = asyncio.create_task(send())
    await ready.wait()
    try:
        while data := await reader.read(65536):
            await queue.put((time.monotonic() + delay, data))
    except ConnectionError:
        pass
    await queue.put((time.monotonic() + delay, None))
    try:
        await sender
    except ConnectionError:
        pass


async def serve(args):
    half = args.rtt / 2000.0
    log = open(args.log, "a", encoding="utf-8") if args.log else None

    async def handle(client_reader, client_writer):
        if log:
            log.write(f"{time.monotonic():.6f}\tconnect\n")
            log.flush()
        try:
            server_reader, server_writer = await asyncio.open_connection("127.0.0.1", args.to)
        except OSError:
            client_writer.close()
            return
        # Nothing passes until the handshake's round trip is over.
        ready = asyncio.Event()
        asyncio.get_running_loop().call_later(2 * half, ready.set)
        try:
            await asyncio.gather(pipe(client_reader, server_writer, half, ready),
                                 pipe(server_reader, client_writer, half, ready))
        except (ConnectionError, asyncio.CancelledError):
            pass
        client_writer.close()
        server_writer.close()

    server = await asyncio.start_server(handle, "127.0.0.1", 0)
    print(f"READY port={server.sockets[0].getsockname()[1]}", flush=True)
    # Ends with whoever started it.
    await asyncio.get_running_loop().run_in_executor(None, sys.stdin.read)
    server.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--to", type=int, required=True, help="port of the server on 127.0.0.1")
    parser.add_argument("--rtt", type=float, default=0, help="round-trip time to add, in milliseconds")
    parser.add_argument("--log", help="file to note each new connection in")
    asyncio.run(serve(parser.parse_args()))


if __name__ == "__main__":
    main()
