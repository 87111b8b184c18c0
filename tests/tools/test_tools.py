#!/usr/bin/env python3
"""The maintenance scripts in tools/: their command lines, and that each one still makes exactly
what the tree keeps of its output."""

import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOOLS = os.path.join(ROOT, 'tools')
SCRIPTS = ['make_icon.py', 'make_tool_icons.py', 'gen_tones.py', 'gen_address_map.py']
ADDRESS_MAP = os.path.join(ROOT, 'src', 'codeplug', 'AddressMapTable.inc')


def run_tool(script, *args, cwd):
    return subprocess.run([sys.executable, '-B', os.path.join(TOOLS, script), *args], cwd=cwd,
                          capture_output=True, text=True, timeout=300)


def png_pixels(path):
    """The header and the decompressed pixel rows of a PNG: what it shows, whatever the zlib
    that packed it."""
    with open(path, 'rb') as f:
        data = f.read()
    pos = 8
    header, packed = b'', b''
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            header = body
        elif kind == b'IDAT':
            packed += body
        pos += 12 + length
    return header, zlib.decompress(packed)


class CommandLineTest(unittest.TestCase):

    def test_help_prints_the_usage_and_writes_nothing(self):
        for script in SCRIPTS:
            with self.subTest(script), tempfile.TemporaryDirectory() as cwd:
                result = run_tool(script, '--help', cwd=cwd)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertTrue(result.stdout.startswith('usage: ' + script), result.stdout)
                self.assertEqual(result.stderr, '')
                self.assertEqual(os.listdir(cwd), [])

    def test_wrong_arguments_print_the_usage_to_stderr_and_write_nothing(self):
        # An unknown option, one argument too many; and no argument where one is needed.
        wrong = {script: [('--bogus',), ('a', 'b', 'c')] for script in SCRIPTS}
        wrong['gen_tones.py'].append(())
        wrong['gen_address_map.py'].append(())
        for script, cases in wrong.items():
            for args in cases:
                with self.subTest(script=script, args=args), \
                        tempfile.TemporaryDirectory() as cwd:
                    result = run_tool(script, *args, cwd=cwd)
                    self.assertEqual(result.returncode, 2)
                    self.assertEqual(result.stdout, '')
                    self.assertTrue(result.stderr.startswith('usage: ' + script), result.stderr)
                    self.assertEqual(os.listdir(cwd), [])


class OutputTest(unittest.TestCase):

    def test_the_icon_is_the_one_the_tree_keeps(self):
        with tempfile.TemporaryDirectory() as cwd:
            result = run_tool('make_icon.py', 'icon.png', cwd=cwd)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(png_pixels(os.path.join(cwd, 'icon.png')),
                             png_pixels(os.path.join(ROOT, 'data', 'icons', 'k7zel.png')))

    def test_the_tool_bar_icons_are_the_ones_the_tree_keeps(self):
        kept = os.path.join(ROOT, 'data', 'icons', 'tool')
        with tempfile.TemporaryDirectory() as cwd:
            result = run_tool('make_tool_icons.py', 'tool', cwd=cwd)
            self.assertEqual(result.returncode, 0, result.stderr)
            made = os.path.join(cwd, 'tool')
            self.assertEqual(sorted(os.listdir(made)), sorted(os.listdir(kept)))
            for name in os.listdir(kept):
                with self.subTest(name):
                    self.assertEqual(png_pixels(os.path.join(made, name)),
                                     png_pixels(os.path.join(kept, name)))

    def test_the_address_map_table_gives_back_the_generated_file(self):
        # The generated file lists every entry's offset and field name; as table rows they
        # must give back the same file.
        with open(ADDRESS_MAP, encoding='utf-8') as f:
            kept = f.read()
        entries = re.findall(r'^    0x([0-9A-F]{4}),  // (\d+) (\S+)$', kept, re.M)
        self.assertEqual(len(entries), 371)
        rows = ['| entry | offset | field | kind | section |', '|---|---|---|---|---|']
        rows += [f'| {entry} | 0x{offset} | `{name}` | 8-bit | 1 |'
                 for offset, entry, name in entries]
        with tempfile.TemporaryDirectory() as cwd:
            with open(os.path.join(cwd, 'layout.md'), 'w', encoding='utf-8') as f:
                f.write('# Layout\n\nSome text.\n\n' + '\n'.join(rows) + '\n')
            result = run_tool('gen_address_map.py', 'layout.md', 'out.inc', cwd=cwd)
            self.assertEqual(result.returncode, 0, result.stderr)
            with open(os.path.join(cwd, 'out.inc'), encoding='utf-8') as f:
                self.assertEqual(f.read(), kept)

    def test_a_table_with_a_row_missing_writes_nothing(self):
        with tempfile.TemporaryDirectory() as cwd:
            with open(os.path.join(cwd, 'layout.md'), 'w', encoding='utf-8') as f:
                f.write('| 0 | 0x0000 | `first` | 8-bit | 1 |\n')
            result = run_tool('gen_address_map.py', 'layout.md', 'out.inc', cwd=cwd)
            self.assertNotEqual(result.returncode, 0)
            self.assertIn('expected 371 table rows, found 1', result.stderr)
            self.assertEqual(os.listdir(cwd), ['layout.md'])


if __name__ == '__main__':
    unittest.main()
