"""Refusals, failures and odd inputs: exceptions with the program's own
message, never a crash."""
import numpy as np
import pytest

import firpair

# One row per refusal class, in the checks' priority: (program, kwargs, code).
REFUSALS = [
    ("tarnwell", {"order": 2}, "order-range"),
    ("tarnwell", {"order": "39.0"}, "order-range"),
    ("tarnwell", {"order": 40}, "order-form"),
    ("tarnwell", {"fpass": 0}, "fpass"),
    ("tarnwell", {"fsample": "-1"}, "fsample"),
    ("tarnwell", {"fpass": 0.5}, "passband-range"),
    ("tarnwell", {"order": 301}, "convergence-range"),
    ("tarnwell", {"order": 39, "fpass": 0.3, "shift90": True}, "convergence-range"),
    ("bracklow", {"order": 1004}, "order-range"),
    ("bracklow", {"order": 10}, "order-form"),
    ("bracklow", {"fpass1": "x"}, "fpass"),
    ("bracklow", {"fsample": 0}, "fsample"),
    ("bracklow", {"fpass1": 0.3}, "passband-range"),
    ("bracklow", {"order": 48, "fpass1": 0.1}, "convergence-range"),
    ("quenmoor", {"fcenter": "-0.1"}, "shape"),
    ("quenmoor", {"order": 0}, "order-zero"),
    ("quenmoor", {"fsample": 0}, "fsample-zero"),
    ("quenmoor", {"order": 2001}, "order-range"),
    ("quenmoor", {"fcenter": 0.6}, "fcenter-range"),
    ("quenmoor", {"fcenter": 0, "shift90": True}, "zero-at-dc"),
    ("quenmoor", {"order": 61, "fcenter": 0.5}, "zero-at-half"),
    ("quenmoor", {"alpha": "1000000000000000000000000000000"}, "alpha"),
    ("quenmoor", {"order": 1, "fcenter": 0.2}, "peak-low"),
]


@pytest.mark.parametrize("program, kwargs, code",
                         [pytest.param(p, k, c, id=f"{p}-{c}-{'-'.join(map(str, k.values()))}")
                          for p, k, c in REFUSALS])
def test_refusal_has_message_code_and_read_backs(batch, program, kwargs, code):
    with pytest.raises(firpair.DesignRefused) as caught:
        getattr(firpair, program)(**kwargs)
    refused = caught.value
    assert isinstance(refused, ValueError)
    assert refused.code == code
    # The message is the program's own, as its batch mode prints it.
    args = []
    for key, value in kwargs.items():
        if key == "shift90":
            args.append("--shift90")
        else:
            args += [f"--{key}", str(value)]
    run = batch(program, *args)
    assert run.returncode == 1
    assert refused.message in run.stderr
    if program != "quenmoor" and code not in ("fsample",):
        assert refused.read_back["fpass_fs"] == run.stdout.splitlines()[0]


def test_not_settled_carries_its_cycles():
    with pytest.raises(firpair.DesignNotSettled) as caught:
        firpair.tarnwell(order=39, fpass="0.0000000000000000001", shift90=True, log=True)
    assert isinstance(caught.value, RuntimeError)
    assert caught.value.code == "not-settled"
    assert caught.value.cycles == 500
    # The reason and the edge's name, worded as the message is.
    reason, edge = caught.value.arguments
    assert "500" in reason and reason in caught.value.message and edge in caught.value.message
    assert caught.value.log.count("cycle-") == 500


def test_refusals_speak_the_chosen_language_and_carry_their_arguments():
    try:
        firpair.set_language("ja")
        with pytest.raises(firpair.DesignRefused) as ja:
            firpair.tarnwell(order=40)
        assert ja.value.message == "ｏｒｄｅｒの値は奇数として下さい。"
        assert str(ja.value) == "tarnwell: order-form: ｏｒｄｅｒの値は奇数として下さい。"
        with pytest.raises(ValueError, match="は有効な浮動小数点数値ではありません"):
            firpair._core.str_to_float("1e99999")
        firpair.set_language("en")
        with pytest.raises(firpair.DesignRefused) as en:
            firpair.tarnwell(order=39, fpass=0.45, shift90=True)
        assert en.value.code == "convergence-range"
        assert en.value.message == "Outside the convergence range: make order at most 5, or fpass(fs) at most 0.119."
        assert en.value.arguments == ("5", "fpass(fs)", "0.119")
        with pytest.raises(ValueError):
            firpair.set_language("fr")
        assert firpair.language() == "en"
    finally:
        firpair.set_language("en")


@pytest.mark.parametrize("env, expected", [
    ({"FIRPAIR_LANG": "ja"}, "ja"),
    ({"LC_ALL": "ja_JP.UTF-8"}, "ja"),
    ({"LC_ALL": "", "LC_MESSAGES": "", "LANG": "ja_JP.UTF-8"}, "ja"),
    ({"LC_ALL": "C.UTF-8"}, "en"),
    ({"FIRPAIR_LANG": "en", "LC_ALL": "ja_JP.UTF-8"}, "en"),
    ({"FIRPAIR_LANG": "xx", "LC_ALL": "ja_JP.UTF-8"}, "ja"),
])
def test_the_start_language_comes_from_firpair_lang_then_the_locale(env, expected):
    import os
    import subprocess
    import sys
    full = {k: v for k, v in os.environ.items() if k not in ("FIRPAIR_LANG", "LC_ALL", "LC_MESSAGES", "LANG")}
    full.update(env)
    script = "import firpair\ntry:\n firpair.tarnwell(order=40)\nexcept firpair.DesignRefused as e:\n print(firpair.language(), e.message)"
    out = subprocess.run([sys.executable, "-c", script], env=full, capture_output=True, text=True, check=True).stdout
    assert out.split(" ", 1)[0] == expected
    assert out.split(" ", 1)[1].strip() == ("ｏｒｄｅｒの値は奇数として下さい。" if expected == "ja" else "Order must be odd.")


WRONG_TYPES = [
    ("order-list", firpair.tarnwell, {"order": [39]}),
    ("order-none", firpair.tarnwell, {"order": None}),
    ("order-bool", firpair.tarnwell, {"order": True}),
    ("fpass-complex", firpair.tarnwell, {"fpass": 0.45j}),
    ("fpass-bytes", firpair.tarnwell, {"fpass": b"0.45"}),
    ("shift90-str", firpair.tarnwell, {"shift90": "yes"}),
    ("delete-int", firpair.bracklow, {"delete_side_end": 1}),
    ("threads-str", firpair.tarnwell, {"threads": "2"}),
    ("progress-int", firpair.tarnwell, {"progress": 3}),
    ("alpha-object", firpair.quenmoor, {"alpha": object()}),
    ("min-order-program", lambda **k: firpair.min_order(3, **k), {"deviation": 1e-3}),
    ("min-order-no-target", lambda **k: firpair.min_order("tarnwell", **k), {}),
    ("simulate-wave", lambda **k: firpair.simulate(**k), {"wave": 1.5}),
    ("simulate-degrees", lambda **k: firpair.simulate("sin", **k), {"degrees": "4"}),
    ("quantize-taps", lambda **k: firpair.quantize("abc", 16), {}),
    ("quantize-bits", lambda **k: firpair.quantize([1, 1], "16"), {}),
    ("gain-freqs", lambda **k: firpair.gain([1, 1], ["a"]), {}),
]


@pytest.mark.parametrize("call, kwargs", [pytest.param(c, k, id=i) for i, c, k in WRONG_TYPES])
def test_wrong_types_raise_type_error(call, kwargs):
    with pytest.raises(TypeError):
        call(**kwargs)


HUGE = "9" * 200000
BAD_VALUES = [
    ("nan", {"fpass": float("nan")}, firpair.DesignRefused),
    ("inf", {"fpass": float("inf")}, firpair.DesignRefused),
    ("minus-inf", {"fsample": float("-inf")}, firpair.DesignRefused),
    ("longdouble-nan", {"fpass": np.longdouble("nan")}, firpair.DesignRefused),
    ("1e4932-text", {"fpass": "1e4932"}, firpair.DesignRefused),
    ("1e4932-longdouble", {"fsample": np.longdouble("1e4932")}, firpair.DesignRefused),
    ("beyond-extended", {"fpass": "1" + "0" * 5000}, ValueError),
    ("huge-order", {"order": HUGE}, ValueError),
    ("huge-int", {"order": 10 ** 400}, ValueError),
    ("huge-fpass", {"fpass": "0." + HUGE}, firpair.DesignRefused),
    ("nul", {"fpass": "0.4\x005"}, firpair.DesignRefused),
    ("full-width", {"order": "３９"}, firpair.DesignRefused),
    ("threads-zero", {"threads": 0}, ValueError),
]


@pytest.mark.parametrize("kwargs, error", [pytest.param(k, e, id=i) for i, k, e in BAD_VALUES])
def test_odd_values_raise_value_error(kwargs, error):
    with pytest.raises(error) as caught:
        firpair.tarnwell(**kwargs)
    assert isinstance(caught.value, ValueError)
    assert str(caught.value)


KIT_VALUES = [
    ("bits-range", lambda: firpair.quantize([1, 1], 65)),
    ("frac-range", lambda: firpair.quantize([1, 1], 16, 127)),
    ("asymmetric", lambda: firpair.quantize([1, 2], 16)),
    ("nan-tap", lambda: firpair.gain([np.nan, np.nan], [0.1])),
    ("passband", lambda: firpair.measure([1, 1], passband=(0.3, 0.1))),
    ("wave-name", lambda: firpair.simulate("saw")),
    ("degrees-32bit", lambda: firpair.simulate("sin", 2 ** 40)),
    ("export-format", lambda: firpair.tarnwell().export("x.pdf")),
    ("export-coe-bits", lambda: firpair.tarnwell().export("x.coe")),
    ("export-name", lambda: firpair.tarnwell().export("x.h", name="int")),
    ("target-negative", lambda: firpair.min_order("tarnwell", deviation=-1)),
    ("target-program", lambda: firpair.min_order("quenmoor", deviation=1e-3)),
]


@pytest.mark.parametrize("call", [pytest.param(c, id=i) for i, c in KIT_VALUES])
def test_kit_bad_values_raise_value_error(call, tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    with pytest.raises(ValueError):
        call()
    assert list(tmp_path.iterdir()) == []


def test_export_into_a_missing_folder_is_os_error(tmp_path):
    with pytest.raises(OSError):
        firpair.tarnwell().export(tmp_path / "no" / "x.txt")


# The same mistake through Design.export and through --export: the same words.
EXPORT_REFUSALS = [
    pytest.param({"path": "x.coe"}, ["--export", "coe:x.coe"], id="coe-without-bits"),
    pytest.param({"path": "x.mif", "frac": 3, "bits": 65}, ["--export", "mif:x.mif", "--quantize", "65:3"],
                 id="bits-65"),
    pytest.param({"path": "x.h", "name": "int"}, ["--export", "h:x.h", "--export-name", "int"], id="name-keyword"),
    pytest.param({"path": "x.h", "name": "linux"}, ["--export", "h:x.h", "--export-name", "linux"],
                 id="name-predefined-macro"),
    pytest.param({"path": "x.pdf"}, ["--export", "pdf:x.pdf"], id="format-pdf"),
]


@pytest.mark.parametrize("kwargs, args", EXPORT_REFUSALS)
def test_export_refusal_says_what_the_program_says(batch, tmp_path, monkeypatch, kwargs, args):
    run = batch("tarnwell", *args)
    assert run.returncode == 2
    prefix = "tarnwell: "
    assert run.stderr.startswith(prefix), run.stderr
    message, hint = run.stderr[len(prefix):].rstrip("\n").split("\n")
    assert hint == "Try 'tarnwell --help'."
    folder = tmp_path / "python"
    folder.mkdir()
    monkeypatch.chdir(folder)
    with pytest.raises(ValueError) as caught:
        firpair.tarnwell().export(**kwargs)
    assert str(caught.value) == message
    assert list(folder.iterdir()) == []
