"""What quantised taps cost, the smallest word length for a target, and
integer taps better than rounding (the kit's word-length tools)."""

from __future__ import annotations

import typing as _typing

# The compiled module has no stub of its own: to a type checker it is Any.
from . import _core  # type: ignore[attr-defined]


class Adders(_typing.NamedTuple):
    """Adders of a multiplierless transposed form of integer taps:
    ``total`` = ``multiplier_block`` (one product per distinct odd magnitude,
    its non-zero canonical signed digits less one) + ``structural`` (the
    non-zero taps less one, the delay line's additions); ``odd_magnitudes``
    the products the block makes."""
    total: int
    multiplier_block: int
    structural: int
    odd_magnitudes: int


def csd_texts(taps):
    """Each integer's canonical signed digits, most significant first, as
    '+', '0' and '-' ("+0-" is 3; "0" for zero)."""
    return _core.csd(taps)


def adders(taps):
    return Adders(*_core.adders(taps))


class MinBits(_typing.NamedTuple):
    """What min_bits found: ``bits`` (the smallest word length whose taps
    meet the target; frac the largest that fits), ``deviation`` (their
    measured passband deviation), ``smaller_deviation`` (at one bit fewer;
    None at 2 bits), ``quantized`` (a Quantized of those taps, as
    ``--min-bits`` exports them) and, with optimise=True, ``rounded_deviation``
    (the rounded taps' at ``bits``) and ``stopped`` (where the search ended)."""
    bits: int
    deviation: float
    smaller_deviation: float | None
    quantized: object
    rounded_deviation: float | None
    stopped: str | None


def search(array, phase, passband, spec, target, optimise, threads):
    low, high = passband
    return _core.search_taps(array, phase, spec, target, optimise, low, high, threads)
