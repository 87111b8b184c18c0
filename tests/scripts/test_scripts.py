#!/usr/bin/env python3
"""What scripts/run.sh and scripts/test.sh hand to cmake, ctest and the program, run in a copy of
the scripts with cmake, dpkg-query and the program stood in for: nothing is built or installed.
The scripts given a build folder outside the checkout or a nested one. Then what a build through
the scripts redoes and skips with the real cmake on a small project, the generator of the fuzz
build's folder, which language files the build copies again, the runtime folder that CI's job
gives Qt, and that the virtual display leaves nothing in the user's home."""

import json
import os
import shutil
import stat
import subprocess
import tempfile
import textwrap
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# Every package counts as installed, so setup.sh installs nothing; each package asked about goes
# to the log.
DPKG_QUERY = 'echo "$*" >>"{log}"\nprintf "install ok installed"\n'
# Each call goes to the log as one line of its arguments.
RECORDER = 'echo "$(basename "$0") $*" >>"{log}"\n'
# Records the call; a configure leaves the folder configured, as cmake's does.
CMAKE = RECORDER + 'if [ "$1" = -S ]; then mkdir -p "$4" && touch "$4/build.ninja"; fi\n'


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
        self.checks_log = os.path.join(self.root, 'checks.log')
        self.fakes = os.path.join(self.root, 'fakes')
        write_script(os.path.join(self.fakes, 'cmake'), CMAKE.format(log=self.log))
        write_script(os.path.join(self.fakes, 'dpkg-query'), DPKG_QUERY.format(log=self.checks_log))
        # The session names a display of its own; the virtual display stands in for the real
        # one, naming one of its own and logging its command.
        self.env = dict(os.environ, PATH=self.fakes + os.pathsep + os.environ['PATH'],
                        DISPLAY=':99')
        self.displays_log = os.path.join(self.root, 'displays.log')
        write_script(os.path.join(self.root, 'scripts', 'with-x.sh'),
                     f'echo "$*" >>"{self.displays_log}"\nDISPLAY=:virtual exec "$@"\n')
        self.env['CMAKE_BUILD_PARALLEL_LEVEL'] = '2'
        self.env.pop('CMAKE_GENERATOR', None)

    def tearDown(self):
        self.tmp.cleanup()

    def run_script(self, *args):
        return subprocess.run([os.path.join(self.root, 'scripts', args[0]), *args[1:]],
                              env=self.env, cwd=self.root, capture_output=True, text=True,
                              timeout=120)

    def calls(self):
        """The calls logged since the last look, which forgets them."""
        return take_lines(self.log)

    def packages_checked(self):
        """How many packages were looked up since the last look, which forgets them."""
        return len(take_lines(self.checks_log))


def take_lines(path):
    try:
        with open(path) as f:
            lines = f.read().splitlines()
    except FileNotFoundError:
        return []
    os.remove(path)
    return lines


class RunTest(ScriptTest):

    BUILD = 'cmake --build build -j 2 --target k7zel k7manualpdf make_codeplug'

    def setUp(self):
        super().setUp()
        write_script(os.path.join(self.root, 'build', 'bin', 'k7zel'),
                     RECORDER.format(log=self.log))

    def test_builds_only_what_the_program_needs_and_starts_it_with_the_arguments(self):
        result = self.run_script('run.sh', 'one', 'two')
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(self.calls(), ['cmake -S . -B build', self.BUILD, 'k7zel one two'])
        self.assertGreater(self.packages_checked(), 0)

    def test_a_second_start_skips_the_package_check_and_the_configure_but_still_builds(self):
        self.run_script('run.sh')
        self.calls()
        self.packages_checked()
        result = self.run_script('run.sh', 'again')
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(self.calls(), [self.BUILD, 'k7zel again'])
        self.assertEqual(self.packages_checked(), 0)

    def test_a_first_start_says_what_it_does_before_the_build_speaks(self):
        first = self.run_script('run.sh')
        self.assertEqual(first.returncode, 0, first.stderr)
        self.assertEqual(first.stdout.splitlines(), [
            'Checking the Debian packages that K7 ZEL needs...',
            'Configuring the build in build...',
        ])
        again = self.run_script('run.sh')
        self.assertEqual(again.returncode, 0, again.stderr)
        self.assertEqual(again.stdout, '', 'nothing to check or configure')

    def test_a_changed_package_list_is_checked_again(self):
        self.run_script('run.sh')
        self.packages_checked()
        setup = os.path.join(self.root, 'scripts', 'setup.sh')
        with open(setup) as f:
            text = f.read()
        with open(setup, 'w') as f:
            f.write(text.replace('packages=(', 'packages=(another-package '))
        self.run_script('run.sh')
        self.assertGreater(self.packages_checked(), 0)

    def test_a_check_that_failed_is_made_again(self):
        # A package is missing and cannot be installed.
        write_script(os.path.join(self.fakes, 'dpkg-query'), 'exit 1\n')
        for tool in ('apt-get', 'sudo'):
            write_script(os.path.join(self.fakes, tool), 'exit 1\n')
        self.assertNotEqual(self.run_script('run.sh').returncode, 0)
        self.assertNotIn('k7zel', self.calls())
        write_script(os.path.join(self.fakes, 'dpkg-query'),
                     DPKG_QUERY.format(log=self.checks_log))
        result = self.run_script('run.sh')
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertGreater(self.packages_checked(), 0)

    def test_cmake_arguments_configure_a_configured_folder_again(self):
        self.run_script('run.sh')
        self.calls()
        result = self.run_script('build-program.sh', 'build', '-DCMAKE_BUILD_TYPE=Debug')
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(self.calls(), ['cmake -S . -B build -DCMAKE_BUILD_TYPE=Debug', self.BUILD])


# Three targets named as the program's, each a copy of one source file; each configure leaves a
# line in the build folder.
SMALL_PROJECT = """\
cmake_minimum_required(VERSION 3.22)
project(small NONE)
file(APPEND ${CMAKE_BINARY_DIR}/configures.log "configured\\n")
foreach(target k7zel k7manualpdf make_codeplug)
  add_custom_command(OUTPUT ${target}.out
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/source.txt ${target}.out
    DEPENDS source.txt)
  add_custom_target(${target} DEPENDS ${target}.out)
endforeach()
"""


class ProgramBuildTest(ScriptTest):
    """build-program.sh with the real cmake on a small project."""

    def setUp(self):
        super().setUp()
        os.remove(os.path.join(self.fakes, 'cmake'))
        self.write('CMakeLists.txt', SMALL_PROJECT)
        self.write('source.txt', 'first\n')
        self.build = os.path.join(self.root, 'build')

    def write(self, name, text):
        with open(os.path.join(self.root, name), 'w') as f:
            f.write(text)

    def build_program(self):
        result = self.run_script('build-program.sh')
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def configures(self):
        with open(os.path.join(self.build, 'configures.log')) as f:
            return len(f.read().splitlines())

    def outputs(self):
        texts = set()
        for target in ('k7zel', 'k7manualpdf', 'make_codeplug'):
            with open(os.path.join(self.build, target + '.out')) as f:
                texts.add(f.read())
        return texts

    def test_a_later_build_configures_only_when_a_cmake_file_changes_and_follows_the_sources(self):
        self.build_program()
        self.assertTrue(os.path.exists(os.path.join(self.build, 'build.ninja')))
        self.build_program()
        self.assertEqual(self.configures(), 1)

        self.write('source.txt', 'second\n')
        self.build_program()
        self.assertEqual(self.outputs(), {'second\n'})
        self.assertEqual(self.configures(), 1)

        self.write('CMakeLists.txt', SMALL_PROJECT + '# changed\n')
        self.build_program()
        self.assertEqual(self.configures(), 2)


class TreeBuildTest(unittest.TestCase):
    """A new build folder of the tree without the program's window side or the tests, configured
    as the scripts do, over a copy of the tree's language files (the rest of the tree is linked
    in)."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        source = os.path.join(cls.tmp.name, 'source')
        os.makedirs(os.path.join(source, 'data'))
        shutil.copy(os.path.join(ROOT, 'CMakeLists.txt'), source)
        for folder in ('src', 'tests', 'tools'):
            os.symlink(os.path.join(ROOT, folder), os.path.join(source, folder))
        cls.lang = os.path.join(source, 'data', 'lang')
        shutil.copytree(os.path.join(ROOT, 'data', 'lang'), cls.lang)
        cls.build = os.path.join(cls.tmp.name, 'build')
        cls.copies = os.path.join(cls.build, 'bin', 'lang')
        cls.configured = cmake('-S', source, '-B', cls.build, '-DK7_BUILD_GUI=OFF',
                               '-DK7_BUILD_TESTS=OFF')

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def setUp(self):
        self.assertEqual(self.configured.returncode, 0,
                         self.configured.stdout + self.configured.stderr)

    def build_data(self):
        result = cmake('--build', self.build, '--target', 'k7data')
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def assert_copied(self, name):
        with open(os.path.join(self.lang, name), 'rb') as source:
            with open(os.path.join(self.copies, name), 'rb') as copy:
                self.assertEqual(copy.read(), source.read(), name)

    def test_compiles_with_line_tables_as_the_only_debug_information(self):
        with open(os.path.join(self.build, 'compile_commands.json')) as f:
            commands = [entry['command'].split() for entry in json.load(f)]
        self.assertTrue(commands)
        for command in commands:
            self.assertIn('-g1', command)
            self.assertNotIn('-g', command)

    def test_copies_each_language_file_once_and_again_only_when_it_is_new_or_changed(self):
        self.build_data()
        names = [os.path.relpath(os.path.join(folder, name), self.lang)
                 for folder, _, names in os.walk(self.lang) for name in names]
        for name in names:
            self.assert_copied(name)
        kept = os.path.join(self.copies, 'english', 'msg.l')
        kept_time = os.stat(kept).st_mtime_ns

        with open(os.path.join(self.lang, 'english', 'general.l'), 'a') as f:
            f.write('999$changed\n')
        with open(os.path.join(self.lang, 'help', 'english', 'new_hlp.l'), 'w') as f:
            f.write('$New^text\n')
        self.build_data()
        self.assert_copied(os.path.join('english', 'general.l'))
        self.assert_copied(os.path.join('help', 'english', 'new_hlp.l'))
        self.assertEqual(os.stat(kept).st_mtime_ns, kept_time)


def cmake(*args):
    return subprocess.run(['cmake', *args], capture_output=True, text=True, timeout=240,
                          env=dict(os.environ, CMAKE_GENERATOR='Ninja'))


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

    def test_runs_in_a_virtual_display_whatever_the_desktop(self):
        seen = os.path.join(self.root, 'seen.log')
        self.ctest_folder(f'add_test(display "sh" "-c" "echo $DISPLAY $QT_QPA_PLATFORM '
                          f'${{QT_QPA_PLATFORMTHEME:-none}} ${{QT_SCALE_FACTOR:-none}} '
                          f'${{XDG_CURRENT_DESKTOP:-none}} >>{seen}")\n')
        self.env.update(QT_QPA_PLATFORMTHEME='gtk3', QT_SCALE_FACTOR='2',
                        XDG_CURRENT_DESKTOP='GNOME')
        result = self.run_script('test.sh')
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(len(take_lines(self.displays_log)), 1)
        self.assertEqual(take_lines(seen), [':virtual offscreen none none none'])

    def test_builds_everything_in_the_folder_with_the_options_given(self):
        self.ctest_folder('add_test(passes "true")\n')
        result = self.run_script('test.sh', 'build', '-DK7_SANITIZE=ON')
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(self.calls(), [
            'cmake -S . -B build -DK7_SANITIZE=ON',
            'cmake --build build -j 2',
        ])


# Each run logs what it is and the runtime folder it was given.
RUNTIME = 'echo "{what} ${{XDG_RUNTIME_DIR:-}}" >>"{log}"\n'
BENCHES = ('codeplug_bench', 'report_bench', 'shell_bench', 'link_bench')


class RuntimeFolderTest(ScriptTest):
    """The runtime folder that Qt is given in CI's job: while the build makes the manual's
    pictures, in the tests of both build folders and in the benches."""

    def setUp(self):
        super().setUp()
        shutil.copytree(os.path.join(ROOT, '.ci'), os.path.join(self.root, '.ci'))
        self.runtimes = os.path.join(self.root, 'runtimes.log')
        write_script(os.path.join(self.fakes, 'cmake'),
                     CMAKE.format(log=self.log) + '[ "$1" != --build ] || '
                     + RUNTIME.format(what='build:$2', log=self.runtimes))
        write_script(os.path.join(self.root, 'scripts', 'fuzz.sh'), RECORDER.format(log=self.log))
        test = os.path.join(self.fakes, 'runtime-test')
        write_script(test, RUNTIME.format(what='test:$(basename "$PWD")', log=self.runtimes))
        for folder in ('build', 'build-asan'):
            os.makedirs(os.path.join(self.root, folder))
            with open(os.path.join(self.root, folder, 'CTestTestfile.cmake'), 'w') as f:
                f.write(f'add_test(runtime "{test}")\n')
        for bench in BENCHES:
            write_script(os.path.join(self.root, 'build', 'bin', bench),
                         RUNTIME.format(what='bench:$(basename "$0")', log=self.runtimes))
        self.env.pop('XDG_RUNTIME_DIR', None)

    def run_ci(self):
        """Each run of CI's job with the runtime folder it was given."""
        result = subprocess.run([os.path.join(self.root, '.ci', 'run')], env=self.env,
                                cwd=self.root, capture_output=True, text=True, timeout=120)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        return dict(line.split(' ', 1) for line in take_lines(self.runtimes))

    def expected(self, runtime_of):
        """The runs CI's job makes, each with the runtime folder runtime_of(build folder)."""
        runs = {f'bench:{bench}': runtime_of('build') for bench in BENCHES}
        for folder in ('build', 'build-asan'):
            runs[f'build:{folder}'] = runs[f'test:{folder}'] = runtime_of(folder)
        return runs

    def test_without_one_each_build_folder_gets_a_private_one_of_its_own(self):
        runs = self.run_ci()
        self.assertEqual(runs, self.expected(lambda folder: os.path.join(self.root, folder,
                                                                          'runtime')))
        for folder in set(runs.values()):
            self.assertEqual(stat.S_IMODE(os.stat(folder).st_mode), 0o700, folder)

    def test_the_sessions_own_is_kept(self):
        session = os.path.join(self.root, 'session')
        os.mkdir(session, 0o700)
        self.env['XDG_RUNTIME_DIR'] = session
        self.assertEqual(self.run_ci(), self.expected(lambda folder: session))


class FolderTest(ScriptTest):
    """The scripts that take a build folder, given one outside the checkout (by its full path) or
    one nested in another folder of the checkout."""

    # Each script, what it builds in the folder and whether it checks the packages there.
    CASES = (
        ('build.sh', 'cmake --build {} -j 2', False),
        ('build-program.sh', 'cmake --build {} -j 2 --target k7zel k7manualpdf make_codeplug',
         True),
        ('test.sh', 'cmake --build {} -j 2', True),
    )

    def setUp(self):
        super().setUp()
        self.outside = tempfile.TemporaryDirectory()
        self.runtimes = os.path.join(self.root, 'runtimes.log')
        write_script(os.path.join(self.fakes, 'cmake'),
                     CMAKE.format(log=self.log) + '[ "$1" != --build ] || '
                     + RUNTIME.format(what='build', log=self.runtimes))
        self.test = os.path.join(self.fakes, 'runtime-test')
        write_script(self.test, RUNTIME.format(what='test', log=self.runtimes))
        self.env.pop('XDG_RUNTIME_DIR', None)

    def tearDown(self):
        self.outside.cleanup()
        super().tearDown()

    def new_folder(self, folder):
        """The folder, new, holding one test; its full path."""
        path = os.path.join(self.root, folder)
        shutil.rmtree(path, ignore_errors=True)
        os.makedirs(path)
        with open(os.path.join(path, 'CTestTestfile.cmake'), 'w') as f:
            f.write(f'add_test(runtime "{self.test}")\n')
        return path

    def test_builds_and_keeps_its_files_in_the_folder_wherever_it_is(self):
        for folder in (os.path.join(self.outside.name, 'build'), os.path.join('build', 'release')):
            for script, build, checks_packages in self.CASES:
                with self.subTest(folder=folder, script=script):
                    path = self.new_folder(folder)
                    self.calls()
                    take_lines(self.runtimes)
                    result = self.run_script(script, folder)
                    self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                    self.assertEqual(self.calls(),
                                     [f'cmake -S . -B {folder}', build.format(folder)])
                    runtime = os.path.join(path, 'runtime')
                    runs = ['build', 'test'] if script == 'test.sh' else ['build']
                    self.assertEqual(take_lines(self.runtimes),
                                     [f'{run} {runtime}' for run in runs])
                    self.assertEqual(os.path.exists(os.path.join(path, 'packages-checked')),
                                     checks_packages)


# A stand-in for the fuzz build: its targets build nothing; the binaries fuzz.sh runs are made by
# the test in the folder.
FUZZ_PROJECT = """\
cmake_minimum_required(VERSION 3.22)
project(small NONE)
add_custom_target(MakeSeeds)
add_custom_target(FrequencyFuzzer)
"""


class FuzzTest(ScriptTest):
    """fuzz.sh with the real cmake on a small project."""

    def setUp(self):
        super().setUp()
        os.remove(os.path.join(self.fakes, 'cmake'))
        with open(os.path.join(self.root, 'CMakeLists.txt'), 'w') as f:
            f.write(FUZZ_PROJECT)
        self.build = os.path.join(self.root, 'build-fuzz')

    def fuzz(self):
        """Runs fuzz.sh on its one target; the generator the folder is made for."""
        binaries = os.path.join(self.build, 'bin')
        write_script(os.path.join(binaries, 'MakeSeeds'), 'mkdir -p "$1"\n')
        write_script(os.path.join(binaries, 'FrequencyFuzzer'),
                     'echo "stat::number_of_executed_units: 1"\n')
        result = self.run_script('fuzz.sh', '1', '1', 'FrequencyFuzzer')
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertIn('FrequencyFuzzer: 1 executions', result.stdout)
        with open(os.path.join(self.build, 'CMakeCache.txt')) as f:
            return next(line.split('=', 1)[1] for line in f.read().splitlines()
                        if line.startswith('CMAKE_GENERATOR:'))

    def test_makes_a_new_folder_for_ninja_or_the_generator_named(self):
        for named, generator in ((None, 'Ninja'), ('Unix Makefiles', 'Unix Makefiles')):
            with self.subTest(named=named):
                shutil.rmtree(self.build, ignore_errors=True)
                if named:
                    self.env['CMAKE_GENERATOR'] = named
                self.assertEqual(self.fuzz(), generator)

    def test_a_folder_made_before_keeps_its_generator(self):
        made = subprocess.run(['cmake', '-G', 'Unix Makefiles', '-S', self.root, '-B', self.build],
                              capture_output=True, text=True, timeout=120)
        self.assertEqual(made.returncode, 0, made.stdout + made.stderr)
        self.assertEqual(self.fuzz(), 'Unix Makefiles')


class VirtualDisplayTest(unittest.TestCase):
    """with-x.sh with the real Xvfb and openbox."""

    def test_leaves_nothing_in_the_home(self):
        with tempfile.TemporaryDirectory() as home:
            env = {name: value for name, value in os.environ.items()
                   if not name.startswith('XDG_')}
            env['HOME'] = home
            result = subprocess.run([os.path.join(ROOT, 'scripts', 'with-x.sh'), 'true'],
                                    env=env, capture_output=True, text=True, timeout=120)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(os.listdir(home), [])


if __name__ == '__main__':
    unittest.main()
