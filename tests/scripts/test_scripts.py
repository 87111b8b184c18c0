#!/usr/bin/env python3
"""What scripts/run.sh and scripts/test.sh hand to cmake, ctest and the program, run in a copy of
the scripts with cmake, dpkg-query and the program stood in for: nothing is built or installed."""

import os
import shutil
import stat
import subprocess
import tempfile
import textwrap
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# Every package counts as installed, so setup.sh installs nothing.
DPKG_QUERY = 'printf "install ok installed"\n'
# Each call goes to the log as one line of its arguments.
RECORDER = 'echo "$(basename "$0") $*" >>"{log}"\n'


def write_script(path, body):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        f.write('#!/bin/sh\n' + body)
    os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)


class ScriptTest(unittest.TestCase):

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = self.tmp.name
        shutil.copytree(os.path.join(ROOT, 'scripts'), os.path.join(self.root, 'scripts'))
        self.log = os.path.join(self.root, 'calls.log')
        fakes = os.path.join(self.root, 'fakes')
        write_script(os.path.join(fakes, 'cmake'), RECORDER.format(log=self.log))
        write_script(os.path.join(fakes, 'dpkg-query'), DPKG_QUERY)
        # A display is named, so test.sh runs ctest in it rather than in a virtual one.
        self.env = dict(os.environ, PATH=fakes + os.pathsep + os.environ['PATH'], DISPLAY=':99')
        self.env['CMAKE_BUILD_PARALLEL_LEVEL'] = '2'

    def tearDown(self):
        self.tmp.cleanup()

    def run_script(self, *args):
        return subprocess.run([os.path.join(self.root, 'scripts', args[0]), *args[1:]],
                              env=self.env, cwd=self.root, capture_output=True, text=True,
                              timeout=120)

    def calls(self):
        with open(self.log) as f:
            return f.read().splitlines()


class RunTest(ScriptTest):

    def test_builds_only_what_the_program_needs_and_starts_it_with_the_arguments(self):
        write_script(os.path.join(self.root, 'build', 'bin', 'k7zel'),
                     RECORDER.format(log=self.log))
        result = self.run_script('run.sh', 'one', 'two')
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(self.calls(), [
            'cmake -S . -B build',
            'cmake --build build -j 2 --target k7zel k7manualpdf make_codeplug',
            'k7zel one two',
        ])


class TestTest(ScriptTest):

    def ctest_folder(self, tests):
        """A build folder holding the given ctest file, or none when tests is None."""
        folder = os.path.join(self.root, 'build')
        os.makedirs(folder)
        if tests is not None:
            with open(os.path.join(folder, 'CTestTestfile.cmake'), 'w') as f:
                f.write(textwrap.dedent(tests))
        return folder

    def test_passes_when_every_test_passes(self):
        self.ctest_folder('add_test(passes "true")\n')
        result = self.run_script('test.sh')
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertIn('100% tests passed', result.stdout)

    def test_fails_when_a_test_fails(self):
        self.ctest_folder('add_test(passes "true")\nadd_test(fails "false")\n')
        result = self.run_script('test.sh')
        self.assertNotEqual(result.returncode, 0, result.stdout)

    def test_fails_when_the_build_holds_no_tests(self):
        # A folder configured with -DK7_BUILD_TESTS=OFF has no ctest file at all.
        for tests in (None, '# no tests\n'):
            with self.subTest(tests=tests):
                shutil.rmtree(os.path.join(self.root, 'build'), ignore_errors=True)
                self.ctest_folder(tests)
                result = self.run_script('test.sh')
                self.assertNotEqual(result.returncode, 0, result.stdout)

    def test_builds_everything_in_the_folder_with_the_options_given(self):
        self.ctest_folder('add_test(passes "true")\n')
        result = self.run_script('test.sh', 'build', '-DK7_SANITIZE=ON')
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(self.calls(), [
            'cmake -S . -B build -DK7_SANITIZE=ON',
            'cmake --build build -j 2',
        ])


if __name__ == '__main__':
    unittest.main()
