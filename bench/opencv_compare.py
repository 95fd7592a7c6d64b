#!/usr/bin/python3
"""The alternatives for core_bench and interchange_bench, measured with OpenCV on the same inputs.

Run it beside the benchmarks, in the same session (a comparison holds only within one run):
    bench/opencv_compare.py [resize|fill]...
Needs Debian's python3-opencv and python3-numpy (installed by hand; the build does not use them).
The inputs are made as the C++ benchmarks make them, from the same Mersenne Twister sequences:
makePicture(4000, 3000) of interchange_bench and oneCellMaze(2048) of core_bench.
"""
import statistics
import sys
import time

import cv2
import numpy as np


def twister(seed):
    generator = np.random.MT19937(0)
    generator._legacy_seeding(seed)  # as std::mt19937(seed)
    return generator


def median_ms(run, repetitions):
    times = []
    for _ in range(repetitions):
        start = time.perf_counter()
        run()
        times.append((time.perf_counter() - start) * 1000)
    return statistics.median(times)


def picture(width, height):
    """interchange_bench's photo-like picture, as BGRA bytes (QImage::Format_ARGB32 in memory)."""
    noise = (twister(5).random_raw(width * height) % 16).astype(np.int64).reshape(height, width)
    x = np.arange(width, dtype=np.int64)[None, :]
    y = np.arange(height, dtype=np.int64)[:, None]
    image = np.empty((height, width, 4), np.uint8)
    image[..., 2] = (x * 255 // width + noise) & 0xFF
    image[..., 1] = (y * 255 // height + noise) & 0xFF
    image[..., 0] = ((x + y) // 32 + noise) & 0xFF
    image[..., 3] = 0xFF
    return image


def resize():
    cv2.setNumThreads(1)
    source = picture(4000, 3000)
    run = lambda: cv2.resize(source, (2048, 2048), interpolation=cv2.INTER_LINEAR)
    run()
    print(f"OpenCV INTER_LINEAR 4000x3000 -> 2048x2048, one thread: "
          f"{median_ms(run, 30):.2f} ms (median of 30)")


def maze(side):
    """core_bench's oneCellMaze: passages 0 on even columns and rows, walls between them."""
    wall = 255
    grid = np.full((side, side), wall, np.uint8)
    rooms = (side + 1) // 2
    seen = bytearray(rooms * rooms)
    path = [(0, 0)]
    seen[0] = 1
    grid[0, 0] = 0
    generator = twister(8)
    steps = ((1, 0), (-1, 0), (0, 1), (0, -1))
    # Drawn in batches; each step of the walk takes one number, as random() % count does.
    numbers = iter(())
    while path:
        x, y = path[-1]
        options = []
        for d, (sx, sy) in enumerate(steps):
            nx, ny = x + sx, y + sy
            if 0 <= nx < rooms and 0 <= ny < rooms and not seen[ny * rooms + nx]:
                options.append(d)
        if not options:
            path.pop()
            continue
        number = next(numbers, None)
        if number is None:
            numbers = iter(generator.random_raw(1 << 16).tolist())
            number = next(numbers)
        sx, sy = steps[options[number % len(options)]]
        nx, ny = x + sx, y + sy
        seen[ny * rooms + nx] = 1
        grid[y + ny, x + nx] = 0
        grid[2 * ny, 2 * nx] = 0
        path.append((nx, ny))
    return grid


def fill():
    cv2.setNumThreads(1)
    grid = maze(2048)
    # Each run fills the whole maze again with the next value, as BM_BucketFillMaze does.
    state = {"value": 0}

    def run():
        new = state["value"] % 254 + 1
        cv2.floodFill(grid, None, (0, 0), new, 0, 0, 4)
        state["value"] = new

    run()
    painted = int(np.count_nonzero(grid == state["value"]))
    print(f"OpenCV floodFill 8-bit, one-cell maze 2048x2048 ({painted} cells): "
          f"{median_ms(run, 30):.2f} ms (median of 30)")


if __name__ == "__main__":
    chosen = sys.argv[1:] or ["resize", "fill"]
    for name in chosen:
        {"resize": resize, "fill": fill}[name]()
