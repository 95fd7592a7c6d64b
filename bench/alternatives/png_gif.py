#!/usr/bin/env python3
"""The alternatives to Mosalint's PNG and GIF exports, measured on the frames the benchmarks wrote.

Run the benchmarks with MOSALINT_BENCH_OUTPUT set to a folder, then this script on that folder:

    mkdir -p /tmp/bench-out
    MOSALINT_BENCH_OUTPUT=/tmp/bench-out build/bench/interchange_bench --benchmark_filter=Png
    MOSALINT_BENCH_OUTPUT=/tmp/bench-out build/bench/animation_export_bench --benchmark_filter=Gif
    /usr/bin/python3 bench/alternatives/png_gif.py /tmp/bench-out

Each png_*.png is decoded with Pillow and encoded again in memory as RGBA at zlib level 6 and,
when every pixel is opaque, as RGB at levels 1 and 6; each gif_*.gif is optimised with
`gifsicle -O2` as it is and after `gifsicle --unoptimize` has made its frames whole again. Times are medians of --runs runs of the encoding alone. Pillow (Debian:
python3-pil) and gifsicle are installed by hand; the project's scripts do not install them.
"""

import argparse
import io
import os
import statistics
import subprocess
import sys
import tempfile
import time


def median_seconds(action, runs):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        result = action()
        times.append(time.perf_counter() - start)
    return statistics.median(times), result


def pillow_rows(path, runs):
    from PIL import Image

    with Image.open(path) as picture:
        rgba = picture.convert("RGBA")
    variants = [("RGBA", 6)]
    if rgba.getextrema()[3][0] == 255:
        variants += [("RGB", 1), ("RGB", 6)]
    rows = []
    for mode, level in variants:
        frame = rgba if mode == "RGBA" else rgba.convert("RGB")

        def encode():
            buffer = io.BytesIO()
            frame.save(buffer, format="PNG", compress_level=level)
            return len(buffer.getvalue())

        seconds, size = median_seconds(encode, runs)
        rows.append((f"Pillow {mode} level {level}", seconds, size))
    return rows


def gifsicle_rows(path, runs):
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "out.gif")
        # The same frames whole, as gifsicle's own input: what the GIF shows frame by frame,
        # without the crops and clearings of ours.
        whole = os.path.join(folder, "whole.gif")
        subprocess.run(["gifsicle", "--unoptimize", path, "-o", whole], check=True)
        rows = []
        for label, source in (("gifsicle -O2 (ours)", path), ("gifsicle -O2 (whole)", whole)):

            def optimise():
                subprocess.run(["gifsicle", "-O2", source, "-o", out], check=True)
                return os.path.getsize(out)

            seconds, size = median_seconds(optimise, runs)
            rows.append((label, seconds, size))
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", help="where the benchmarks kept their files")
    parser.add_argument("--runs", type=int, default=5)
    arguments = parser.parse_args()
    names = sorted(os.listdir(arguments.folder))
    if not names:
        sys.exit(f"{arguments.folder}: no files; run the benchmarks with MOSALINT_BENCH_OUTPUT")
    print(f"{'file':<18} {'bytes':>10}  {'alternative':<22} {'ms':>9} {'bytes':>10}")
    for name in names:
        path = os.path.join(arguments.folder, name)
        if name.startswith("png_") and name.endswith(".png"):
            rows = pillow_rows(path, arguments.runs)
        elif name.startswith("gif_") and name.endswith(".gif"):
            rows = gifsicle_rows(path, arguments.runs)
        else:
            continue
        ours = os.path.getsize(path)
        for label, seconds, size in rows:
            print(f"{name:<18} {ours:>10}  {label:<22} {seconds * 1000:>9.1f} {size:>10}")


if __name__ == "__main__":
    main()
