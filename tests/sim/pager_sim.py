#!/usr/bin/env python3
"""Simulated K7 pager: the pager's side of the serial link on a pseudo-terminal.

The host frames every transfer with a 5-byte header 'o' cmd 0 0 n; the pager
only ever talks when a read header ('r') asks it to, so everything it sends is
an answer to the last read header. Faults are injected at the points where a
real pager would answer, refuse or stay silent.
"""

import argparse
import fcntl
import hashlib
import json
import os
import select
import signal
import stat
import sys
import termios
import time
import tty

IMAGE_SIZE = 0x10000

HEADER_MARK = 0x6F
CMD_OPEN = ord('p')
CMD_CLOSE = ord('c')
CMD_WRITE = ord('w')
CMD_READ = ord('r')
MAX_TRANSFER = 64

HANDSHAKE = 0xAA
PASSWORD_OK = 0xBB
PASSWORD_BAD = 0xEE  # any byte but 0xBB refuses; this one is easy to spot
BLOCK_ACK = 0x06
AREA_STORED = 0x0A
HOST_FULL_BLOCK_ACK = 0xC5
HOST_LAST_BLOCK_ACK = 0x06

INVALID_IDENTITY = bytes.fromhex('012008')  # byte 0 must be zero
TEXT_FIELD_SIZE = 26
PASSWORD_SIZE = 10
PASSWORD_ALPHABET = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 '
INCOMPLETE_FRAME_S = 1.0
POLL_S = 0.2
DRAIN_S = 0.2  # how long the host may be silent before a draining simulator ends


class Area:
    def __init__(self, name, kind, offset, length, reply_len):
        self.name = name
        self.kind = kind  # 'read', 'write', 'clock' or 'guide'
        self.offset = offset  # image offset, None outside the image
        self.length = length
        self.reply_len = reply_len


REQUESTS = {
    bytes.fromhex('42010004000000000800'):
        Area('block1', 'read', 0x0000, 0x0800, 64),
    bytes.fromhex('4201070A000000007800'):
        Area('block2', 'read', 0x0A00, 0x7800, 64),
    bytes.fromhex('42020000000000000800'):
        Area('block1', 'write', 0x0000, 0x0800, 64),
    bytes.fromhex('5A02000A000000007800'):
        Area('block2', 'write', 0x0A00, 0x7800, 64),
    bytes.fromhex('4202010000000000C300'):
        Area('user_guide', 'guide', None, 0xC300, 12),
    bytes.fromhex('0003000000000D000007'):
        Area('clock', 'clock', None, 7, 1),
}
PROBE_LENGTHS = (0x0800, 0x7800, 0xC300)


def is_probe(request):
    return (request[0:2] == b'\x01\x01' and request[5:8] == b'\x00\x00\x00'
            and int.from_bytes(request[8:10], 'big') in PROBE_LENGTHS)


def byte_sum(data):
    return sum(data) & 0xFF


class Faults:
    """The misbehaviour asked for on the command line."""

    def __init__(self, names):
        self.silence = False
        self.short_identity = False
        self.invalid_identity = False
        self.answers = []  # (code, ordinal or None)
        self.wrong_sums = set()
        self.drops = {}  # (kind, ordinal) -> attempts to withhold
        self.late = set()  # (kind, ordinal) answered late
        self.changed_identity = None  # (identity, after this many exchanges)
        for item in names:
            self._add(item)

    def _add(self, item):
        name, _, rest = item.partition(':')
        params = rest.split(':') if rest else []
        if name in ('silence', 'short-identity', 'invalid-identity'):
            if params:
                raise ValueError(f'{name} takes no parameter')
            setattr(self, name.replace('-', '_'), True)
        elif name == 'answer':
            if (not 1 <= len(params) <= 2 or len(params[0]) != 1
                    or ord(params[0]) > 0x7F):
                raise ValueError('answer:C[:N] needs one ASCII answer character')
            if params[0] == 'Y':
                raise ValueError('use --password to demand the password')
            ordinal = positive(params[1]) if len(params) == 2 else None
            self.answers.append((ord(params[0]), ordinal))
        elif name == 'wrong-sum':
            if len(params) != 1:
                raise ValueError('wrong-sum:N')
            self.wrong_sums.add(positive(params[0]))
        elif name in ('lost-ack', 'lost-bb', 'lost-reply'):
            if not 1 <= len(params) <= 2:
                raise ValueError(f'{name}:N[:COUNT]')
            count = positive(params[1]) if len(params) == 2 else 1
            kind = name[len('lost-'):]
            self.drops[(kind, positive(params[0]))] = count
        elif name in ('late-ack', 'late-bb', 'late-reply'):
            if len(params) != 1:
                raise ValueError(f'{name}:N')
            self.late.add((name[len('late-'):], positive(params[0])))
        elif name == 'changed-identity':
            if not 1 <= len(params) <= 2:
                raise ValueError('changed-identity:HEX6[:K]')
            after = positive(params[1]) if len(params) == 2 else 1
            self.changed_identity = (hex_bytes(params[0], 3), after)
        else:
            raise ValueError(f'unknown fault {name!r}')

    def answer_for(self, ordinal):
        for code, wanted in self.answers:
            if wanted is None or wanted == ordinal:
                return code
        return None


def positive(text):
    value = int(text)
    if value < 1:
        raise ValueError(f'{text} is not a positive number')
    return value


def hex_bytes(text, size):
    data = bytes.fromhex(text)
    if len(data) != size:
        raise ValueError(f'{text!r} is not {size} bytes of hex')
    return data


def identity_arg(text):
    try:
        return hex_bytes(text, 3)
    except ValueError:
        raise argparse.ArgumentTypeError('HEX6 expected, e.g. 002008') from None


def password_block_arg(text):
    try:
        return hex_bytes(text, 10)
    except ValueError:
        raise argparse.ArgumentTypeError('HEX20 expected (10 bytes)') from None


def password_arg(text):
    if len(text) > PASSWORD_SIZE or any(
            c not in PASSWORD_ALPHABET and not 'a' <= c <= 'z' for c in text):
        raise argparse.ArgumentTypeError(
            f'at most {PASSWORD_SIZE} letters, digits or spaces expected')
    return text


def password_block(text):
    """The block the program sends for a typed password: in capitals, padded with spaces,
    each character moved along the alphabet by an amount that depends on its place."""
    size = len(PASSWORD_ALPHABET)
    padded = text.upper().ljust(PASSWORD_SIZE)
    return bytes(ord(PASSWORD_ALPHABET[(PASSWORD_ALPHABET.index(c) + 5 + 11 * i) % size])
                 for i, c in enumerate(padded))


def fixed_text(text):
    data = text.encode('cp1252')
    if len(data) >= TEXT_FIELD_SIZE:
        raise ValueError(f'{text!r} is longer than {TEXT_FIELD_SIZE - 1} bytes')
    return data.ljust(TEXT_FIELD_SIZE, b'\x00')


def write_atomically(path, data):
    temp = f'{path}.{os.getpid()}.tmp'
    with open(temp, 'wb') as out:
        out.write(data)
    os.replace(temp, path)


class Pager:
    def __init__(self, image, args, faults, emit):
        self.image = bytearray(image)
        self.args = args
        self.faults = faults
        self.emit = emit  # writes bytes to the host
        self.serial = fixed_text(args.serial)
        self.icn = fixed_text(args.icn)
        self.password_block = self._expected_password()

        self.state = 'idle'
        self.session = 0
        self.session_has_request = False
        self.withheld = False
        self.late = None  # 'armed', then 'owed' once a read went unanswered
        self.copies = 1  # how many times the answer being sent goes out
        self.ordinals = {}  # kind -> {position: ordinal}
        self.attempts = {}  # (kind, ordinal) -> times armed
        self.area = None
        self.request = None
        self.answer_code = None
        self.password_verdict = PASSWORD_OK
        self.transfer = None
        self.offset = 0
        self.block = b''
        self.rx = bytearray()
        self.rx_time = 0.0
        self.user_guide = None

        self.record = {
            'pty': None,
            'received': [],
            'requests': [],
            'answer_codes': [],
            'password_blocks': [],
            'password_text': args.password,
            'clock': [],
            'handshakes': 0,
            'blocks_read': 0,
            'blocks_written': 0,
            'areas_read': [],
            'areas_written': [],
            'exchanges': 0,
            'user_guide_bytes': 0,
            'user_guide_sha256': None,
            'faults_applied': [],
            'protocol_errors': [],
            'exit_reason': None,
        }

    def _expected_password(self):
        args = self.args
        if args.password_block is not None:
            return args.password_block
        if args.password is not None:
            return password_block(args.password)
        return None

    # ---- framing -------------------------------------------------------

    def feed(self, data, now):
        self.rx += data
        self.rx_time = now
        while self._next_frame():
            pass

    def drop_incomplete(self, now):
        if self.rx and now - self.rx_time > INCOMPLETE_FRAME_S:
            self.error(f'incomplete frame dropped: {self.rx.hex()}')
            self.rx.clear()

    def _next_frame(self):
        rx = self.rx
        stray = 0
        while rx and rx[0] != HEADER_MARK:
            del rx[0]
            stray += 1
        if stray:
            self.error(f'{stray} stray byte(s) dropped')
        if len(rx) < 5:
            return False
        cmd, zero1, zero2, n = rx[1], rx[2], rx[3], rx[4]
        valid = zero1 == 0 and zero2 == 0 and (
            (cmd in (CMD_OPEN, CMD_CLOSE) and n == 0)
            or (cmd in (CMD_WRITE, CMD_READ) and 1 <= n <= MAX_TRANSFER))
        if not valid:
            self.error(f'bad header {bytes(rx[:5]).hex()}')
            del rx[0]
            return True
        size = 5 + (n if cmd == CMD_WRITE else 0)
        if len(rx) < size:
            return False
        header = bytes(rx[:5])
        data = bytes(rx[5:size])
        del rx[:size]
        self._log(header, data)
        self._dispatch(cmd, n, data)
        return True

    def _log(self, header, data):
        entry = header.hex()
        if data:
            entry += ' ' + (data.hex() if len(data) <= 16 else f'<{len(data)} bytes>')
        self.record['received'].append(entry)

    def _dispatch(self, cmd, n, data):
        if cmd == CMD_OPEN:
            self._new_session()
        elif cmd == CMD_CLOSE:
            self._close()
        elif cmd == CMD_WRITE:
            self.withheld = False
            self._on_write(data)
        else:
            self._on_read(n)

    # ---- bookkeeping ---------------------------------------------------

    def error(self, text):
        self.record['protocol_errors'].append(text)

    def fault(self, text):
        self.record['faults_applied'].append(text)

    def _ordinal(self, kind, position):
        """Numbers answer points in order; a retry of the same point keeps its number."""
        seen = self.ordinals.setdefault(kind, {})
        if position not in seen:
            seen[position] = len(seen) + 1
        return seen[position]

    def _arm(self, kind, position):
        """Enters an answer point; withholds the answer when a drop fault says so."""
        ordinal = self._ordinal(kind, position)
        key = (kind, ordinal)
        self.attempts[key] = self.attempts.get(key, 0) + 1
        limit = self.faults.drops.get(key, 0)
        self.withheld = self.attempts[key] <= limit
        if self.withheld:
            self.fault(f'lost-{kind} {ordinal} attempt {self.attempts[key]}')
        self.late = 'armed' if key in self.faults.late and self.attempts[key] == 1 else None

    def _new_session(self):
        self.session += 1
        self.state = 'idle'
        self.withheld = False
        self.late = None

    def _close(self):
        if self.session_has_request:
            self.record['exchanges'] += 1
            self.session_has_request = False
            changed = self.faults.changed_identity
            if changed and self.record['exchanges'] == changed[1]:
                self.image[0:3] = changed[0]
                self.fault(f'identity changed to {changed[0].hex()}')
            self.save()
        self._new_session()

    def identity(self):
        if self.faults.invalid_identity:
            return INVALID_IDENTITY
        if self.args.identity is not None:
            return self.args.identity
        return bytes(self.image[0:3])

    # ---- host writes ---------------------------------------------------

    def _on_write(self, data):
        state = self.state
        if (len(data) == 1 and data[0] == HANDSHAKE
                and state not in ('up_sum', 'down_hostack')):
            self.record['handshakes'] += 1
            self.state = 'ident'
        elif len(data) == 10 and state in ('request', 'reply'):
            self._on_request(data)
        elif len(data) == 10 and state in ('password', 'ack'):
            self._on_password(data)
        elif state in ('up_data', 'up_sum', 'up_ack', 'up_final'):
            self._on_upload_write(data)
        elif state == 'down_hostack' and len(data) == 1:
            self._on_host_ack(data[0])
        else:
            self.error(f'unexpected write {data.hex()} in state {state}')

    def _on_request(self, request):
        self.record['requests'].append(request.hex())
        self.session_has_request = True
        self.request = request
        code = None
        if is_probe(request):
            self.area = None
        elif request in REQUESTS:
            self.area = REQUESTS[request]
            ordinal = self._ordinal('request', (self.session, request))
            code = self.faults.answer_for(ordinal)
            if code is not None:
                self.fault(f'answer {chr(code)} to request {ordinal}')
        else:
            self.error(f'unknown request {request.hex()}')
            self.state = 'idle'
            return
        if code is None:
            code = ord('Y') if self.password_block is not None else ord('N')
        self.answer_code = code
        self.state = 'reply'
        self._arm('reply', (self.session, request))

    def _on_password(self, block):
        self.record['password_blocks'].append(block.hex())
        if self.answer_code == ord('Y'):
            self.password_verdict = (PASSWORD_OK if block == self.password_block
                                     else PASSWORD_BAD)
        self.state = 'ack'
        self._arm('bb', (self.session, self.request))

    def _on_upload_write(self, data):
        size = self._block_size()
        if len(data) == 1 and self.state == 'up_sum':
            if data[0] == byte_sum(self.block):
                self.state = 'up_ack'
                self._arm('ack', (self.session, self.request, self.offset))
            else:
                self.error(f'upload block at {self.offset}: sum {data[0]:02x}, '
                           f'expected {byte_sum(self.block):02x}')
                self.state = 'up_data'
        elif self.state == 'up_final' and len(data) == self._last_block_size():
            # 0x0A never arrived, so the host sends its last block again
            self.offset = self.area.length - len(data)
            self.block = data
            self.state = 'up_sum'
        elif self.state != 'up_final' and len(data) == size:
            self.block = data
            self.state = 'up_sum'
        else:
            self.error(f'upload block at {self.offset}: {len(data)} bytes '
                       f'in state {self.state}, expected {size}')

    def _on_host_ack(self, byte):
        size = self._block_size()
        expected = HOST_FULL_BLOCK_ACK if size == MAX_TRANSFER else HOST_LAST_BLOCK_ACK
        if byte != expected:
            self.error(f'download block at {self.offset}: host ack {byte:02x}, '
                       f'expected {expected:02x}')
            self.state = 'idle'
            return
        self.record['blocks_read'] += 1
        self.offset += size
        if self.offset >= self.area.length:
            self.record['areas_read'].append(self.area.name)
            self.state = 'done'
        else:
            self.state = 'down_data'

    # ---- host reads ----------------------------------------------------

    def _on_read(self, n):
        if self.faults.silence or self.withheld:
            return
        if self.late == 'armed':
            # Too late for this read: the answer arrives with the answer to the next one.
            self.late = 'owed'
            return
        self.copies = 2 if self.late == 'owed' else 1
        if self.late == 'owed':
            self.fault(f'late answer in state {self.state}')
        self.late = None
        handler = {
            'ident': self._send_identity,
            'request': self._send_identity,
            'reply': self._send_reply,
            'ack': self._send_password_ack,
            'down_data': self._send_block,
            'down_sum': self._send_sum,
            'up_ack': self._send_block_ack,
            'up_final': self._send_area_stored,
        }.get(self.state)
        if handler is None or not handler(n):
            self.error(f'unexpected read of {n} bytes in state {self.state}')
        self.copies = 1

    def _send(self, data):
        # One write, so that a late copy is already waiting when the host has read the first:
        # a second write could come after the host's next exchange has begun.
        self.emit(data * self.copies)

    def _send_identity(self, n):
        if n != 3:
            return False
        identity = self.identity()
        if self.faults.short_identity:
            identity = identity[:2]
        self._send(identity)
        self.state = 'request'
        return True

    def _send_reply(self, n):
        if self.area is None:
            reply_len = 1  # the probe's answer
        else:
            reply_len = self.area.reply_len
        if n != reply_len:
            return False
        code = self.answer_code
        if reply_len == 64:
            reply = bytes(11) + self.serial + self.icn + bytes([code])
        else:
            reply = bytes(reply_len - 1) + bytes([code])
        self._send(reply)
        self.record['answer_codes'].append(chr(code))
        refused = code in (ord('B'), ord('D')) or (
            code == ord('U') and self.area is not None and self.area.kind == 'read')
        if self.area is None:
            self.state = 'probed'
        elif refused:
            self.state = 'refused'
        elif code == ord('Y'):
            self.state = 'password'
        else:
            self.password_verdict = PASSWORD_OK
            self.state = 'ack'
            self._arm('bb', (self.session, self.request))
        return True

    def _send_password_ack(self, n):
        if n != 1:
            return False
        self._send(bytes([self.password_verdict]))
        if self.password_verdict != PASSWORD_OK:
            self.state = 'refused'
            return True
        self.offset = 0
        if self.area.kind == 'read':
            self.transfer = bytes(self.image[self.area.offset:
                                             self.area.offset + self.area.length])
            self.state = 'down_data'
        else:
            self.transfer = bytearray(self.area.length)
            self.state = 'up_data'
        return True

    def _block_size(self):
        return min(MAX_TRANSFER, self.area.length - self.offset)

    def _last_block_size(self):
        return self.area.length - (self.area.length - 1) // MAX_TRANSFER * MAX_TRANSFER

    def _send_block(self, n):
        if n != self._block_size():
            return False
        self.block = self.transfer[self.offset:self.offset + n]
        self._send(self.block)
        self.state = 'down_sum'
        return True

    def _send_sum(self, n):
        if n != 1:
            return False
        total = byte_sum(self.block)
        ordinal = self._ordinal('download', (self.session, self.request, self.offset))
        if ordinal in self.faults.wrong_sums:
            total = (total + 1) & 0xFF
            self.fault(f'wrong-sum on download block {ordinal}')
        self._send(bytes([total]))
        self.state = 'down_hostack'
        return True

    def _send_block_ack(self, n):
        if n != 1:
            return False
        self._send(bytes([BLOCK_ACK]))
        self.transfer[self.offset:self.offset + len(self.block)] = self.block
        self.offset += len(self.block)
        if self.area.kind != 'clock':
            self.record['blocks_written'] += 1
        if self.offset < self.area.length:
            self.state = 'up_data'
        elif self.area.kind == 'clock':
            self.record['clock'].append(bytes(self.transfer).hex())
            self.state = 'done'
        else:
            self._store_area()
            self.state = 'up_final'
            self._arm('ack', (self.session, self.request, 'stored'))
        return True

    def _store_area(self):
        if self.area.kind == 'guide':
            self.user_guide = bytes(self.transfer)
        else:
            self.image[self.area.offset:self.area.offset + self.area.length] = \
                self.transfer

    def _send_area_stored(self, n):
        if n != 1:
            return False
        self._send(bytes([AREA_STORED]))
        self.record['areas_written'].append(self.area.name)
        self.state = 'done'
        return True

    # ---- output --------------------------------------------------------

    def save(self):
        if self.user_guide is not None:
            self.record['user_guide_bytes'] = len(self.user_guide)
            self.record['user_guide_sha256'] = hashlib.sha256(self.user_guide).hexdigest()
            if self.args.guide_out:
                write_atomically(self.args.guide_out, self.user_guide)
        if self.args.image_out:
            write_atomically(self.args.image_out, bytes(self.image))
        if self.args.record:
            text = json.dumps(self.record, indent=1) + '\n'
            write_atomically(self.args.record, text.encode())


def parse_args(argv):
    parser = argparse.ArgumentParser(
        description='Simulated K7 pager on a pseudo-terminal.')
    parser.add_argument('--image', required=True,
                        help='binary file of 65536 bytes: the pager\'s memory')
    parser.add_argument('--image-out',
                        help='where the image is written: at the start, after every exchange '
                        'and at the end')
    parser.add_argument('--record',
                        help='JSON record of the traffic, written at the same times as '
                        '--image-out')
    parser.add_argument('--guide-out', help='where a received user guide is written')
    parser.add_argument('--link', help='symlink to create to the pty slave')
    parser.add_argument('--identity', type=identity_arg,
                        help='HEX6 handshake identity instead of image bytes 0-2')
    parser.add_argument('--password', type=password_arg, metavar='TEXT',
                        help='demand the programming password and accept TEXT, typed in '
                        'the program\'s password dialog (small letters as capitals)')
    parser.add_argument('--password-block', type=password_block_arg,
                        help='HEX20: the exact password block accepted instead')
    parser.add_argument('--serial', default='SIM0000001',
                        help='serial-number text in replies')
    parser.add_argument('--icn', default='ICN0000001', help='ICN text in replies')
    parser.add_argument('--fault', action='append', default=[],
                        help='misbehaviour, may repeat (see docs/developers.md)')
    parser.add_argument('--timeout', type=float, default=60.0,
                        help='seconds without traffic before it ends (default 60)')
    parser.add_argument('--sync', action='store_true',
                        help='after taking in what the host sent, print "SYNC IN OUT": the '
                        'bytes received and sent so far, every answer to them already sent; '
                        'and keep an unfinished frame however long its rest takes (without '
                        'it, one is dropped 1 s after the last bytes it received)')
    args = parser.parse_args(argv)
    try:
        args.faults = Faults(args.fault)
        fixed_text(args.serial)
        fixed_text(args.icn)
    except ValueError as err:
        parser.error(str(err))
    if args.timeout <= 0:
        parser.error('--timeout must be positive')
    return args


def load_image(path):
    with open(path, 'rb') as source:
        data = source.read(IMAGE_SIZE + 1)
    if len(data) != IMAGE_SIZE:
        raise ValueError(f'{path}: {len(data)} bytes, expected {IMAGE_SIZE}')
    return data


def watches_stdin():
    try:
        mode = os.fstat(0).st_mode
    except OSError:
        return False
    return stat.S_ISFIFO(mode) or stat.S_ISSOCK(mode) or os.isatty(0)


def make_link(link, target):
    if os.path.lexists(link) and not os.path.islink(link):
        raise OSError(f'{link} exists and is not a symlink')
    temp = f'{link}.{os.getpid()}.tmp'
    os.symlink(target, temp)
    os.replace(temp, link)


def remove_link(link, target):
    try:
        if os.readlink(link) == target:
            os.unlink(link)
    except OSError:
        pass


def drain(master, pager):
    """Takes in what the host sent before the input ended, so the record misses nothing."""
    while select.select([master], [], [], DRAIN_S)[0]:
        try:
            data = os.read(master, 4096)
        except (BlockingIOError, InterruptedError, OSError):
            return
        if not data:
            return
        pager.feed(data, time.monotonic())


def run(args):
    try:
        image = load_image(args.image)
    except (OSError, ValueError) as err:
        print(f'pager_sim: {err}', file=sys.stderr)
        return 2

    master, slave = os.openpty()
    tty.setraw(slave)
    attrs = termios.tcgetattr(slave)
    attrs[4] = attrs[5] = termios.B115200
    termios.tcsetattr(slave, termios.TCSANOW, attrs)
    os.set_blocking(master, False)
    path = os.ttyname(slave)

    sent = 0

    def emit(data):
        nonlocal sent
        try:
            written = os.write(master, data)
        except BlockingIOError:
            written = 0
        sent += written
        if written < len(data):
            pager.error(f'output full, {len(data) - written} bytes dropped')

    pager = Pager(image, args, args.faults, emit)
    pager.record['pty'] = path
    stop = []

    def on_signal(signum, _frame):
        stop.append(signal.Signals(signum).name)

    signal.signal(signal.SIGTERM, on_signal)
    signal.signal(signal.SIGINT, on_signal)

    if args.link:
        try:
            make_link(args.link, path)
        except OSError as err:
            print(f'pager_sim: {err}', file=sys.stderr)
            return 2
    pager.save()
    print(f'PTY {path}', flush=True)
    received = 0

    def report_sync():
        # A host that waits for this line reads the answers it asked for without timing them,
        # however late this process got to run. A line that finds the pipe full is dropped: a
        # host that syncs reads every line, so only a host that ignores them fills it.
        try:
            os.write(1, f'SYNC {received} {sent}\n'.encode())
        except BlockingIOError:
            pass

    if args.sync:
        os.set_blocking(1, False)

    inputs = [master] + ([0] if watches_stdin() else [])
    last_traffic = time.monotonic()
    reason = None
    try:
        while reason is None:
            ready, _, _ = select.select(inputs, [], [], POLL_S)
            now = time.monotonic()
            # A pty keeps the host's exclusive-use flag after the host closes it,
            # which a real device drops; cleared before any answer goes out, so
            # the host's next open never meets it.
            fcntl.ioctl(slave, termios.TIOCNXCL)
            if master in ready:
                try:
                    data = os.read(master, 4096)
                except (BlockingIOError, InterruptedError):
                    data = b''
                if data:
                    last_traffic = now
                    received += len(data)
                    pager.feed(data, now)
                    if args.sync:
                        report_sync()
            if 0 in ready and not os.read(0, 4096):
                reason = 'end of input'
                drain(master, pager)
            if not args.sync:
                # A host that syncs may be stalled between a header and its data, and what
                # it writes still comes: only a host's speed would drop the frame.
                pager.drop_incomplete(now)
            if stop:
                reason = stop[0]
            elif now - last_traffic >= args.timeout:
                reason = 'timeout'
    finally:
        pager.record['exit_reason'] = reason or 'error'
        pager.save()
        if args.link:
            remove_link(args.link, path)
        os.close(master)
        os.close(slave)
    return 0


def main(argv=None):
    return run(parse_args(argv))


if __name__ == '__main__':
    sys.exit(main())
