#!/usr/bin/env python3
"""Plays the host's side against the simulated pager with hand-written bytes."""

import fcntl
import json
import os
import select
import struct
import subprocess
import sys
import tempfile
import termios
import time
import tty
import unittest

SIM = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'pager_sim.py')

IDENTITY = bytes.fromhex('002008')
READ_BLOCK1 = bytes.fromhex('42010004000000000800')
PROBE_BLOCK1 = bytes.fromhex('01010004000000000800')
WRITE_BLOCK1 = bytes.fromhex('42020000000000000800')
WRITE_BLOCK2 = bytes.fromhex('5A02000A000000007800')
SET_CLOCK = bytes.fromhex('0003000000000D000007')
OPEN = b'op\x00\x00\x00'
CLOSE = b'oc\x00\x00\x00'
# The blocks the program sends for typed passwords, as its own scrambler makes them.
PASSWORD_BLOCKS = {
    'SECRET': bytes.fromhex('58553353514637485333'),
    'ab1 c': bytes.fromhex('465252414f5737485333'),
    '': bytes.fromhex('455030414c5737485333'),
}
SECRET_BLOCK = PASSWORD_BLOCKS['SECRET']
ABC_BLOCK = bytes.fromhex('465233414c5737485333')
# How long the simulator may take to start, answer or end on a machine busy with other work.
ANSWER_S = 60


def make_image():
    image = bytearray((i * 7 + (i >> 8)) & 0xFF for i in range(0x10000))
    image[0:3] = IDENTITY
    return bytes(image)


def block_sum(data):
    return sum(data) & 0xFF


class Progress:
    """The simulator's standard output: its PTY line, then how far it has got (--sync)."""

    def __init__(self, stream):
        self.fd = stream.fileno()
        self.text = b''
        self.received = 0
        self.sent = 0

    def line(self, deadline):
        """The next whole line; None at the simulator's end or the deadline."""
        while b'\n' not in self.text:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.fd], [], [], left)[0]:
                return None
            chunk = os.read(self.fd, 4096)
            if not chunk:
                return None
            self.text += chunk
        line, self.text = self.text.split(b'\n', 1)
        return line.decode()

    def wait_for(self, received):
        """Waits until the simulator has taken in that many bytes and answered them."""
        deadline = time.monotonic() + ANSWER_S
        while self.received < received:
            line = self.line(deadline)
            if line is None:
                raise AssertionError(f'the simulator stopped at {self.received} of '
                                     f'{received} bytes')
            fields = line.split()
            if fields[0] == 'SYNC':
                self.received, self.sent = int(fields[1]), int(fields[2])


class Host:
    """The program's side of the link, byte by byte. It waits for the simulator to answer
    instead of timing it, so that a busy machine cannot turn a late answer into none."""

    def __init__(self, path, progress):
        self.fd = os.open(path, os.O_RDWR | os.O_NOCTTY)
        tty.setraw(self.fd)
        self.progress = progress
        self.written = 0
        self.taken = 0

    def close(self):
        os.close(self.fd)

    def raw(self, data):
        self.written += os.write(self.fd, data)

    def send(self, data):
        self.raw(b'ow\x00\x00' + bytes([len(data)]) + data)

    def recv(self, n):
        self.raw(b'or\x00\x00' + bytes([n]))
        return self.take(n)

    def waiting(self):
        return struct.unpack('i', fcntl.ioctl(self.fd, termios.FIONREAD, b'\0' * 4))[0]

    def take(self, n):
        """Up to n bytes of what the simulator has sent in answer to everything written."""
        self.progress.wait_for(self.written)
        # The terminal passes on what the simulator wrote a moment later.
        deadline = time.monotonic() + ANSWER_S
        while self.taken + self.waiting() < self.progress.sent:
            if time.monotonic() > deadline:
                raise AssertionError('the simulator\'s answer never arrived')
            time.sleep(0.001)
        data = os.read(self.fd, n) if n and self.waiting() else b''
        self.taken += len(data)
        return data

    def handshake(self):
        self.send(b'\xaa')
        return self.recv(3)


class PagerSimTest(unittest.TestCase):

    def start(self, *extra, timeout='60'):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        self.image = make_image()
        image_path = os.path.join(self.tmp.name, 'in.bin')
        with open(image_path, 'wb') as out:
            out.write(self.image)
        self.record_path = os.path.join(self.tmp.name, 'record.json')
        self.out_path = os.path.join(self.tmp.name, 'out.bin')
        self.proc = subprocess.Popen(
            [sys.executable, SIM, '--image', image_path, '--record', self.record_path,
             '--image-out', self.out_path, '--timeout', timeout, '--sync', *extra],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.addCleanup(self.stop)
        progress = Progress(self.proc.stdout)
        line = progress.line(time.monotonic() + ANSWER_S)
        self.assertIsNotNone(line, 'no PTY line')
        line = line.split()
        self.assertEqual(line[0], 'PTY')
        self.host = Host(line[1], progress)
        self.addCleanup(self.host.close)
        return self.host

    def stop(self):
        self.proc.stdin.close()
        if self.proc.poll() is None:
            try:
                self.proc.wait(timeout=ANSWER_S)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.proc.stdout.close()
        self.proc.stderr.close()

    def finish(self):
        """Ends the simulator through end of input; returns its record and image."""
        self.stop()
        self.assertEqual(self.proc.returncode, 0)
        with open(self.record_path) as source:
            record = json.load(source)
        with open(self.out_path, 'rb') as source:
            return record, source.read()

    def request(self, host, request, reply_len=64):
        self.assertEqual(host.handshake(), IDENTITY)
        host.send(request)
        return host.recv(reply_len)

    def upload(self, host, data):
        for start in range(0, len(data), 64):
            block = data[start:start + 64]
            host.send(block)
            host.send(bytes([block_sum(block)]))
            self.assertEqual(host.recv(1), b'\x06', f'block at {start}')

    def test_first_read_of_block1(self):
        host = self.start('--serial', 'SN12345', '--icn', 'ICN777')
        host.raw(OPEN)
        self.assertEqual(self.request(host, PROBE_BLOCK1, 1), b'N')
        reply = self.request(host, READ_BLOCK1)
        self.assertEqual(len(reply), 64)
        self.assertEqual(reply[11:37], b'SN12345'.ljust(26, b'\x00'))
        self.assertEqual(reply[37:63], b'ICN777'.ljust(26, b'\x00'))
        self.assertEqual(reply[63:], b'N')
        self.assertEqual(host.recv(1), b'\xbb')
        data = b''
        for _ in range(32):
            block = host.recv(64)
            self.assertEqual(host.recv(1), bytes([block_sum(block)]))
            host.send(b'\xc5')
            data += block
        host.raw(CLOSE)
        self.assertEqual(data, self.image[:0x800])

        record, image = self.finish()
        self.assertEqual(record['received'][:8], [
            '6f70000000', '6f77000001 aa', '6f72000003',
            '6f7700000a 01010004000000000800', '6f72000001',
            '6f77000001 aa', '6f72000003', '6f7700000a 42010004000000000800'])
        self.assertEqual(record['received'][-4:],
                         ['6f72000040', '6f72000001', '6f77000001 c5', '6f63000000'])
        self.assertEqual(record['requests'], [PROBE_BLOCK1.hex(), READ_BLOCK1.hex()])
        self.assertEqual(record['answer_codes'], ['N', 'N'])
        self.assertEqual((record['blocks_read'], record['areas_read']), (32, ['block1']))
        self.assertEqual((record['exchanges'], record['protocol_errors']), (1, []))
        self.assertEqual(record['exit_reason'], 'end of input')
        self.assertEqual(image, self.image)

    def test_clock_and_writes_store_their_areas(self):
        host = self.start()
        clock = bytes([30, 14, 9, 6, 25, 0x02, 45])
        host.raw(OPEN)
        self.assertEqual(self.request(host, SET_CLOCK, 1), b'N')
        self.assertEqual(host.recv(1), b'\xbb')
        self.upload(host, clock)
        self.assertEqual(host.recv(1), b'', 'no 0x0A after the clock')
        host.raw(CLOSE)

        expected = bytearray(self.image)
        for request, start, length in ((WRITE_BLOCK1, 0x0000, 0x0800),
                                       (WRITE_BLOCK2, 0x0A00, 0x7800)):
            data = bytes((i * 13 + 5) & 0xFF for i in range(length))
            data = IDENTITY + data[3:] if start == 0 else data
            expected[start:start + length] = data
            host.raw(OPEN)
            self.assertEqual(self.request(host, request)[63:], b'N')
            self.assertEqual(host.recv(1), b'\xbb')
            self.upload(host, data)
            self.assertEqual(host.recv(1), b'\x0a')
            host.raw(CLOSE)

        record, image = self.finish()
        self.assertEqual(record['clock'], [clock.hex()])
        self.assertEqual(record['blocks_written'], 32 + 480)
        self.assertEqual(record['areas_written'], ['block1', 'block2'])
        self.assertEqual(record['exchanges'], 3)
        self.assertEqual(record['protocol_errors'],
                         ['unexpected read of 1 bytes in state done'])
        self.assertEqual(image, bytes(expected))

    def test_silence_answers_nothing(self):
        host = self.start('--fault', 'silence')
        host.raw(OPEN)
        host.send(b'\xaa')
        self.assertEqual(host.recv(3), b'')
        record, _ = self.finish()
        self.assertEqual(record['received'],
                         ['6f70000000', '6f77000001 aa', '6f72000003'])

    def test_refusal_ends_the_exchange(self):
        host = self.start('--fault', 'answer:B')
        host.raw(OPEN)
        self.assertEqual(self.request(host, READ_BLOCK1)[63:], b'B')
        self.assertEqual(host.recv(1), b'', 'no acknowledge after a refusal')
        host.raw(CLOSE)
        record, _ = self.finish()
        self.assertEqual(record['answer_codes'], ['B'])
        self.assertEqual(record['blocks_read'], 0)

    def exchange_passwords(self, host, blocks):
        """Sends each block in an exchange of its own; the pager's verdicts."""
        verdicts = []
        for block in blocks:
            host.raw(OPEN)
            self.assertEqual(self.request(host, READ_BLOCK1)[63:], b'Y')
            host.send(block)
            verdicts.append(host.recv(1))
            host.raw(CLOSE)
        return verdicts

    def test_password_block_must_match(self):
        block = bytes.fromhex('31323334352020202020')
        host = self.start('--password', 'ABC', '--password-block', block.hex())
        self.assertEqual(self.exchange_passwords(host, [bytes(10), ABC_BLOCK, block]),
                         [b'\xee', b'\xee', b'\xbb'])
        record, _ = self.finish()
        self.assertEqual(record['password_blocks'],
                         [bytes(10).hex(), ABC_BLOCK.hex(), block.hex()])
        self.assertEqual(record['password_text'], 'ABC')

    def test_password_accepts_what_the_program_sends_for_it(self):
        blank = PASSWORD_BLOCKS['']
        for text, block in PASSWORD_BLOCKS.items():
            with self.subTest(password=text):
                host = self.start('--password', text)
                others = [other for other in (SECRET_BLOCK, blank) if other != block]
                self.assertEqual(self.exchange_passwords(host, others + [block]),
                                 [b'\xee'] * len(others) + [b'\xbb'])
                record, _ = self.finish()
                self.assertEqual(record['password_text'], text)

    def test_password_is_what_the_dialog_can_type(self):
        for text in ('ABCDEFGHIJK', 'PASS-1', 'CAF\u00c9'):
            with self.subTest(password=text):
                result = subprocess.run(
                    [sys.executable, SIM, '--image', os.devnull, '--password', text],
                    stdin=subprocess.DEVNULL, capture_output=True, text=True,
                    timeout=ANSWER_S)
                self.assertEqual(result.returncode, 2)
                self.assertIn('--password', result.stderr)

    def test_a_frame_waits_for_its_data_under_sync(self):
        host = self.start()
        host.raw(OPEN)
        host.raw(b'ow\x00\x00\x01')
        host.progress.wait_for(host.written)  # the header is in
        # Longer than a simulator without --sync keeps half a frame.
        time.sleep(1.5)
        host.raw(b'\xaa')
        self.assertEqual(host.recv(3), IDENTITY)
        record, _ = self.finish()
        self.assertEqual(record['protocol_errors'], [])

    def test_wrong_sum_on_second_block(self):
        host = self.start('--fault', 'wrong-sum:2')
        host.raw(OPEN)
        self.request(host, READ_BLOCK1)
        self.assertEqual(host.recv(1), b'\xbb')
        for number in (1, 2):
            block = host.recv(64)
            expected = (block_sum(block) + (number == 2)) & 0xFF
            self.assertEqual(host.recv(1), bytes([expected]))
            host.send(b'\xc5')

    def test_lost_acknowledge_comes_on_the_resend(self):
        host = self.start('--fault', 'lost-ack:1')
        host.raw(OPEN)
        self.request(host, WRITE_BLOCK1)
        self.assertEqual(host.recv(1), b'\xbb')
        block = bytes(64)
        host.send(block)
        host.send(b'\x00')
        self.assertEqual(host.recv(1), b'')
        host.send(block)
        host.send(b'\x00')
        self.assertEqual(host.recv(1), b'\x06')

    def test_late_answer_comes_with_the_next_one(self):
        host = self.start('--fault', 'late-ack:1')
        host.raw(OPEN)
        self.request(host, WRITE_BLOCK1)
        self.assertEqual(host.recv(1), b'\xbb')
        host.send(bytes(64))
        host.send(b'\x00')
        self.assertEqual(host.recv(1), b'', 'too late for the first read')
        self.assertEqual(host.recv(1), b'\x06')
        self.assertEqual(host.take(1), b'\x06', 'the late answer with the repeated one')
        record, _ = self.finish()
        self.assertEqual(record['faults_applied'], ['late answer in state up_ack'])

    def test_ends_by_itself_without_traffic(self):
        self.start(timeout='0.5')
        self.proc.wait(timeout=ANSWER_S)
        record, _ = self.finish()
        self.assertEqual(record['exit_reason'], 'timeout')


if __name__ == '__main__':
    unittest.main()
