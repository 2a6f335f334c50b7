"""A game server that shares no code with ours: prints its port, and serves until its input ends.

    peer.py DESCRIPTORS [FOLDER HOST]

With FOLDER it speaks wss, under a new certificate for HOST that it leaves in FOLDER/certificate.pem.
The path that a client connects to chooses what the peer does.
"""
import asyncio
import contextlib
import ssl
import subprocess
import sys

import websockets
from google.protobuf import descriptor_pb2, message_factory

with open(sys.argv[1], "rb") as descriptors:
    TYPES = message_factory.GetMessages(descriptor_pb2.FileDescriptorSet.FromString(descriptors.read()).file)
Envelope = TYPES["com.quillfern.messages.network.transport.NetworkTransportMessage"]
Container = TYPES["com.quillfern.messages.network.service.NetworkServiceMessage"]


async def game(socket):
    async for frame in socket:
        request = Container.FromString(Envelope.FromString(frame).messageData)
        if request.HasField("disconnect"):
            return
        if request.HasField("availableServicesRequest"):
            answer = Container(availableServicesResponse={"serviceId": [33, 1, 4]})
            await socket.send(Envelope(serviceId=1, messageData=answer.SerializeToString()).SerializeToString())


async def flood(socket):
    notice = Container(serviceAvailable={"serviceId": 50}).SerializeToString()
    with contextlib.suppress(websockets.ConnectionClosed):
        while True:
            await socket.send(Envelope(serviceId=1, messageData=notice).SerializeToString())
            await asyncio.sleep(0)


async def echo(socket):
    async for frame in socket:
        await socket.send(frame)


async def odd(socket):
    for frame in ["text", b"head" + bytes(199_996), [b"in ", b"pieces"], b""]:
        await socket.send(frame)
    await socket.close(reason="that is all")


async def crash(socket):
    await socket.send(b"last words")
    socket.transport.close()


async def deaf(socket):
    socket.transport.pause_reading()
    await asyncio.Future()


class ReportsPings(websockets.WebSocketServerProtocol):
    async def pong(self, data=b""):
        await super().pong(data)
        await self.send(b"pinged")


def secure(folder, host):
    certificate, key = f"{folder}/certificate.pem", f"{folder}/key.pem"
    subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
                    "-subj", f"/CN={host}", "-addext", f"subjectAltName=DNS:{host}", "-out", certificate, "-keyout", key],
                   check=True, capture_output=True)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(certificate, key)
    return context


async def main():
    paths = {"/ws": game, "/flood": flood, "/echo": echo, "/odd": odd, "/crash": crash, "/deaf": deaf}
    server = await websockets.serve(lambda socket: paths[socket.path](socket), "127.0.0.1", 0, ping_interval=None,
                                    create_protocol=ReportsPings, ssl=secure(*sys.argv[2:]) if sys.argv[2:] else None)
    print(server.sockets[0].getsockname()[1], flush=True)
    await asyncio.to_thread(sys.stdin.read)


asyncio.run(main())
