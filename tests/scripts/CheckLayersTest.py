#!/usr/bin/env python3
"""The layering check's rules, one include line at a time."""

import importlib.util
import os
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "scripts", "check-layers.py")
spec = importlib.util.spec_from_file_location("check_layers", SCRIPT)
check_layers = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check_layers)


class IncludeRules(unittest.TestCase):
    # (name, including file, include line, words of the broken rule or None)
    CASES = [
        ("downward into platform", "graphics/path.cpp", '"platform/coregraphics/CGPath.h"', None),
        ("runtime below Core Foundation", "platform/corefoundation/CFBase.h", '"platform/runtime/Object.h"', None),
        ("same folder", "model/ring.cpp", '"model/ring.h"', None),
        ("beside the file", "tests/platform/archive/ZipWriterTest.cpp", '"ArchiveTestSupport.h"', None),
        ("standard header", "graphics/path.cpp", "<vector>", None),
        ("tests include anything", "tests/app/AppTest.cpp", '"app/App.h"', None),
        ("allowed sideways: storage to images", "storage/Package.cpp", '"images/Photo.h"', None),
        ("downward: a feature folder to ui", "editor/Editor.cpp", '"ui/Button.h"', None),
        ("downward: ui to elements", "ui/IconList.cpp", '"elements/textBox.h"', None),
        ("downward: a feature folder to the shell's services", "library/Browser.cpp", '"app/shared/Module.h"', None),
        ("downward: the shell to its services", "app/App.cpp", '"app/shared/Module.h"', None),
        ("Qt in platform", "platform/coregraphics/CGContext.cpp", "<QPainter>", None),
        ("Qt in app/main.cpp", "app/main.cpp", "<QApplication>", None),
        ("upward: runtime to Core Foundation", "platform/runtime/Registry.cpp",
         '"platform/corefoundation/CFBase.h"', "a layer above"),
        ("upward: Core Foundation to Foundation", "platform/corefoundation/CFArray.cpp",
         '"platform/native/Foundation.h"', "a layer above"),
        ("upward: graphics to model", "graphics/context.cpp", '"model/ring.h"', "a layer above"),
        ("upward: source to tests", "model/ring.cpp", '"tests/support/TestSupport.h"', "a layer above"),
        ("sideways: images to storage", "images/Photo.cpp", '"storage/Package.h"', "beside it"),
        ("Core Text over Core Graphics", "platform/coretext/CTLine.cpp", '"platform/coregraphics/CGContext.h"', None),
        ("upward: Core Graphics to Core Text", "platform/coregraphics/CGContext.cpp",
         '"platform/coretext/CTLine.h"', "a layer above"),
        ("sideways: Core Text to Image I/O", "platform/coretext/CTLine.cpp", '"platform/imageio/ImageIO.h"',
         "beside it"),
        ("upward: ui to editor", "ui/Button.cpp", '"editor/Editor.h"', "a layer above"),
        ("upward: ui to the shell's services", "ui/Button.cpp", '"app/shared/Module.h"', "a layer above"),
        ("upward: the shell's services to library", "app/shared/Module.cpp", '"library/Browser.h"',
         "a layer above"),
        ("upward: storage to ui", "storage/Package.cpp", '"ui/Button.h"', "a layer above"),
        ("sideways: library to print", "library/Browser.cpp", '"print/Printer.h"', "beside it"),
        ("Qt header in graphics", "graphics/CGColor.cpp", "<QString>", "Linux library header"),
        ("Qt module header in a bridge", "bridge/cocoa/Paths.cpp", "<QtCore/QDir>", "Linux library header"),
        ("libvips in model", "model/ring.cpp", "<vips/vips8>", "Linux library header"),
        ("Qt in app beside main.cpp", "app/App.cpp", "<QTimer>", "Linux library header"),
    ]

    def test_each_include_line(self):
        for name, path, include, broken in self.CASES:
            with self.subTest(name):
                delimiter, text = include[0], include[1:-1]
                rule = check_layers.check_include(path, delimiter, text)
                if broken is None:
                    self.assertIsNone(rule)
                else:
                    self.assertIsNotNone(rule)
                    self.assertIn(broken, rule)

    def test_a_finding_names_file_line_and_rule(self):
        import tempfile
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "graphics"))
            os.makedirs(os.path.join(root, "newfolder"))
            with open(os.path.join(root, "graphics", "x.cpp"), "w") as f:
                f.write('#include "graphics/x.h"\n\n  #  include "model/ring.h"\n')
            with open(os.path.join(root, "newfolder", "y.cpp"), "w") as f:
                f.write("int y;\n")
            findings = check_layers.check_tree(root)
        self.assertEqual(findings, [
            "graphics/x.cpp:3: graphics/ includes model/, a layer above its own",
            "newfolder/y.cpp: in a folder the layer table does not name",
        ])


if __name__ == "__main__":
    unittest.main()
