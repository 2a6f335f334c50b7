"""Plays against marrowgate-server as a client that shares no code with ours.

    stranger.py SERVER DESCRIPTORS
"""
import asyncio
import contextlib
import subprocess
import sys
import tempfile
import unittest

import websockets
from google.protobuf import descriptor_pb2, message_factory

SERVER, DESCRIPTORS = sys.argv[1:]
with open(DESCRIPTORS, "rb") as descriptors:
    TYPES = message_factory.GetMessages(descriptor_pb2.FileDescriptorSet.FromString(descriptors.read()).file)
NAMED = {name.rpartition(".")[2]: message for name, message in TYPES.items()}
Envelope = NAMED["NetworkTransportMessage"]
CONTAINERS = {1: "NetworkServiceMessage", 2: "GameServiceMessage", 3: "UserAuthenticateMessage",
              4: "UserProfileMessage", 6: "ApplicationUpdateMessage", 8: "MoneyMessage",
              32: "GameAdventureServiceMessage", 33: "GameShopServiceMessage"}


async def send(socket, service, **field):
    container = NAMED[CONTAINERS[service]](**field)
    await socket.send(Envelope(serviceId=service, messageData=container.SerializeToString()).SerializeToString())


async def receive(socket):
    envelope = Envelope.FromString(await asyncio.wait_for(socket.recv(), 30))
    container = NAMED[CONTAINERS[envelope.serviceId]].FromString(envelope.messageData)
    assert container.IsInitialized(), container.FindInitializationErrors()
    [(_, message)] = container.ListFields()
    return message


async def ask(socket, service, **field):
    await send(socket, service, **field)
    return await receive(socket)


class Stranger(unittest.IsolatedAsyncioTestCase):
    def setUp(self):
        self.command = [SERVER, "--port", "0", "--data-dir", self.enterContext(tempfile.TemporaryDirectory())]
        self.start()

    def start(self):
        self.server = self.enterContext(subprocess.Popen(self.command, stdout=subprocess.PIPE, text=True))
        self.addCleanup(self.server.kill)
        line = self.server.stdout.readline()
        self.assertRegex(line, r"^listening on ws://127\.0\.0\.1:\d+/ws$")
        self.address = line.split()[-1]

    def tearDown(self):
        self.server.terminate()
        self.assertEqual(self.server.wait(), 0)

    async def test_web_pages_other_paths_and_a_second_server_are_turned_away(self):
        for address, origin, status in [(self.address, "https://example.com", 403), (self.address + "x", None, 404)]:
            with self.assertRaises(websockets.InvalidStatusCode) as refusal:
                await websockets.connect(address, origin=origin)
            self.assertEqual(refusal.exception.status_code, status)
        with self.assertRaises(OSError):
            await websockets.connect(self.address.replace("127.0.0.1", "127.0.0.2"))
        second = subprocess.run(self.command, capture_output=True, text=True, timeout=30)
        self.assertEqual(second.returncode, 1)
        self.assertIn("another Marrowgate is using", second.stderr)

    async def test_a_bad_frame_closes_its_own_connection_alone(self):
        async with websockets.connect(self.address) as bystander:
            for frame in [b"\xff", "text", Envelope(serviceId=99, messageData=bytes(300_000)).SerializeToString()]:
                async with websockets.connect(self.address) as socket:
                    with self.assertRaises(websockets.ConnectionClosed):
                        await socket.send(frame)
                        await asyncio.wait_for(socket.recv(), 30)
            await asyncio.wait_for(await bystander.ping(), 30)
            build = {"appName": "Marrowgate", "appVersion": "1", "platform": "linux"}
            self.assertEqual((await ask(bystander, 6, applicationUpdateRequest=build)).SerializeToString(), b"\x08\x00")
            await send(bystander, 1, disconnect={})
            await asyncio.wait_for(bystander.wait_closed(), 30)

    async def test_a_battle_goes_on_by_the_clock_and_outlives_a_killed_server(self):
        async with websockets.connect(self.address) as socket:
            login = await ask(socket, 3, guestAuthenticateUserRequest={"uid": "device"})
            energy = (await ask(socket, 32, startBattleRequest={"zoneName": "Zone1", "battleNumber": 1})).energy
            _, come_up, _, move = [await receive(socket) for _ in range(4)]
            self.assertTrue(move.gameMoveData)
            self.server.kill()
            self.server.wait()

        self.start()
        async with websockets.connect(self.address) as socket:
            await ask(socket, 3, sessionAuthenticateUserRequest={"sessionData": login.sessionData})
            self.assertEqual((await ask(socket, 4, userEnergyRequest={})).energy.currEnergy, energy.currEnergy)
            state = (await ask(socket, 2, comeUpSpectatorRequest={"tableId": come_up.table.tableId})).gameState
            self.assertEqual(NAMED["GameState"].FromString(state.partyState).roundNumber, 1)

    async def test_a_safe_bought_as_the_server_is_killed_is_paid_for_and_opened_once_or_not_at_all(self):
        async def purse(socket, user):
            records = (await ask(socket, 8, userCashRequest={"userId": user})).accountRecord
            return {record.moneyType: record.cashAvailable for record in records}

        silver, gold = 1, 2
        socket = await websockets.connect(self.address)
        login = await ask(socket, 3, guestAuthenticateUserRequest={"uid": "device"})
        before = await purse(socket, login.userId)
        safe = next(safe for safe in (await ask(socket, 33, safeRequest={})).safes if safe.type == 2)
        await send(socket, 33, buySafeRequest={"type": safe.type})
        self.server.kill()
        self.server.wait()
        with contextlib.suppress(websockets.ConnectionClosed):
            await socket.close()

        self.start()
        async with websockets.connect(self.address) as socket:
            await ask(socket, 3, sessionAuthenticateUserRequest={"sessionData": login.sessionData})
            after = await purse(socket, login.userId)
            bought = {silver: before[silver] + safe.silverBonus, gold: before[gold] - safe.goldCost}
            self.assertIn({kind: after[kind] for kind in (silver, gold)},
                          [{kind: before[kind] for kind in (silver, gold)}, bought])


unittest.main(argv=sys.argv[:1])
