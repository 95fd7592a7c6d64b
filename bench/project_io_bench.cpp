#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "bench_data.h"
#include "core/editor/document.h"
#include "core/model/animation_data.h"
#include "core/project/project_io.h"
#include "core/util/input_file.h"

namespace mosalint {
namespace {

// The frames of pixel art the file benchmarks use, as a project.
Project makeProject(int width, int height, int frameCount) {
  std::mt19937 random(7);
  std::vector<LayerData> frames;
  const std::size_t cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  for (int f = 0; f < frameCount; ++f) {
    frames.emplace_back("Frame " + std::to_string(f + 1), true, 1.0,
                        bench::pixelArtCells(cells, random));
  }
  return Project("pixel_art", width, height, std::move(frames), {"ff000000", "ffffffff"}, {}, 8,
                 "ffe0e0e0", "ffffffff");
}

void writeToFile(const Project& project, const std::filesystem::path& path) {
  std::FILE* file = std::fopen(path.string().c_str(), "wb");
  if (!file) throw std::runtime_error("cannot open " + path.string());
  writeProjectJson(project, [file](std::string_view chunk) {
    if (std::fwrite(chunk.data(), 1, chunk.size(), file) != chunk.size()) {
      throw std::runtime_error("write failed");
    }
  });
  std::fclose(file);
}

const Project& smallProject() {
  static const Project project = makeProject(256, 256, 40);
  return project;
}

// Writes project into memory at each turn; the text's size.
std::size_t measureToBytes(benchmark::State& state, const Project& project) {
  std::size_t size = 0;
  for (auto _ : state) {
    std::vector<std::uint8_t> bytes = projectToBytes(project);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["MB"] = static_cast<double>(size) / 1e6;
  return size;
}

// Reads project's text at each turn; the text's size.
std::size_t measureFromJson(benchmark::State& state, const Project& project) {
  const std::string text = projectToJson(project);
  for (auto _ : state) {
    Project read = projectFromJson(text);
    benchmark::DoNotOptimize(read.frames().data());
  }
  return text.size();
}

void BM_ProjectToBytes(benchmark::State& state) {
  const std::size_t size = measureToBytes(state, smallProject());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_ProjectToBytes)->Name("BM_ProjectToBytes/256x256x40")->Unit(benchmark::kMillisecond);

void BM_ProjectWriteFile(benchmark::State& state) {
  const Project& project = smallProject();
  const auto path = std::filesystem::temp_directory_path() / "mosalint_bench_256.json";
  for (auto _ : state)
    writeToFile(project, path);
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
  std::filesystem::remove(path);
}
BENCHMARK(BM_ProjectWriteFile)
    ->Name("BM_ProjectWriteFile/256x256x40")
    ->Unit(benchmark::kMillisecond);

void BM_ProjectFromJson(benchmark::State& state) {
  const std::size_t size = measureFromJson(state, smallProject());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_ProjectFromJson)->Name("BM_ProjectFromJson/256x256x40")->Unit(benchmark::kMillisecond);

// The same on the caller's thread alone: the speed of reading the pixel text itself, which the
// threads of a busy machine do not blur.
void BM_ProjectFromJsonOneThread(benchmark::State& state) {
  const std::string text = projectToJson(smallProject());
  ProjectReadSplit split;
  split.threads = 1;
  for (auto _ : state) {
    Project read = projectFromJson(text, split);
    benchmark::DoNotOptimize(read.frames().data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ProjectFromJsonOneThread)
    ->Name("BM_ProjectFromJsonOneThread/256x256x40")
    ->Unit(benchmark::kMillisecond);

void BM_ProjectReadFile(benchmark::State& state) {
  const auto path = std::filesystem::temp_directory_path() / "mosalint_bench_256_read.json";
  writeToFile(smallProject(), path);
  for (auto _ : state) {
    Project project = projectFromFile(path);
    benchmark::DoNotOptimize(project.frames().data());
  }
  state.SetBytesProcessed(
      static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(path)));
  std::filesystem::remove(path);
}
BENCHMARK(BM_ProjectReadFile)->Name("BM_ProjectReadFile/256x256x40")->Unit(benchmark::kMillisecond);

// A version 3 file of 40 frames of 4 layers of 256 x 256 against a version 2 file of as many cells
// (40 frames of 512 x 512): writing and reading each.
const Project& layeredProject() {
  static const Project project =
      Project::fromDocument(Document(bench::pixelArtLayers(256, 256, 40, 4, 1.0)));
  return project;
}
const Project& sameCellsProject() {
  static const Project project = makeProject(512, 512, 40);
  return project;
}
const Project& layersCase(const benchmark::State& state) {
  return state.range(0) == 3 ? layeredProject() : sameCellsProject();
}

void BM_LayersWrite(benchmark::State& state) {
  measureToBytes(state, layersCase(state));
}
BENCHMARK(BM_LayersWrite)->ArgName("version")->Arg(3)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_LayersRead(benchmark::State& state) {
  state.counters["MB"] = static_cast<double>(measureFromJson(state, layersCase(state))) / 1e6;
}
BENCHMARK(BM_LayersRead)->ArgName("version")->Arg(3)->Arg(2)->Unit(benchmark::kMillisecond);

// The floor of a read: the file's bytes through InputFile in blocks of 1 MiB, as the reader takes
// them, and nothing done with them.
std::uint64_t readBytes(const std::filesystem::path& path) {
  InputFile file(path);
  constexpr std::size_t kBlock = 1 << 20;
  std::vector<char> storage(kBlock + 64);
  // At a cache line, as the reader's blocks are: the system copies into others several times
  // slower.
  char* buffer = storage.data() + (64 - reinterpret_cast<std::uintptr_t>(storage.data()) % 64) % 64;
  std::uint64_t total = 0;
  while (const std::size_t count = file.read(buffer, kBlock))
    total += count;
  return total;
}

void BM_ReadBytes(benchmark::State& state) {
  const auto path = std::filesystem::temp_directory_path() / "mosalint_bench_256_bytes.json";
  writeToFile(smallProject(), path);
  for (auto _ : state)
    benchmark::DoNotOptimize(readBytes(path));
  state.SetBytesProcessed(
      static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(path)));
  std::filesystem::remove(path);
}
BENCHMARK(BM_ReadBytes)->Name("BM_ReadBytes/256x256x40")->Unit(benchmark::kMillisecond);

// A hostile file: 9 MB of frames without pixels in a version 2 project, refused as "Too many
// frames". The reader keeps none of them.
void BM_RefuseFramesWithoutPixels(benchmark::State& state) {
  std::string text = "{\"meta\":{\"version\":2},\"width\":1,\"height\":1,\"frames\":[{}";
  while (text.size() < 9 * 1024 * 1024)
    text += ",{}";
  text += "]}";
  for (auto _ : state) {
    try {
      projectFromJson(text);
    } catch (const std::exception& refusal) {
      benchmark::DoNotOptimize(refusal.what());
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["peakRssMB"] = bench::peakResidentMegabytes();
}
BENCHMARK(BM_RefuseFramesWithoutPixels)
    ->Name("BM_RefuseFramesWithoutPixels/9MB")
    ->Unit(benchmark::kMillisecond);

// A version 1 file of one-cell frames (each about 32 bytes of text), read and made into the
// document as the editor's load does: the time must grow with the frame count, no faster.
void BM_ReadOneCellFrames(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  std::string text = "{\"width\": 1, \"height\": 1, \"layers\": [";
  for (std::size_t i = 0; i < count; ++i) {
    text += (i == 0 ? "" : ", ");
    text += "{\"name\": \"Frame " + std::to_string(i + 1) + "\", \"pixels\": [" +
            std::to_string(i % 7) + "]}";
  }
  text += "]}";
  for (auto _ : state) {
    Document document = Document::fromProject(projectFromJson(text));
    benchmark::DoNotOptimize(document.animation().frames().data());
  }
  state.SetComplexityN(static_cast<std::int64_t>(count));
  state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_ReadOneCellFrames)
    ->RangeMultiplier(4)
    ->Range(10'000, 640'000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// The largest document: written once (leaving the file for the read case) and read once.
void BM_LargeProjectWriteFile(benchmark::State& state, std::filesystem::path path) {
  const Project project = makeProject(2048, 2048, 40);
  for (auto _ : state)
    writeToFile(project, path);
  state.counters["GB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e9;
  state.counters["peakRssMB"] = bench::peakResidentMegabytes();
}

void BM_LargeProjectReadFile(benchmark::State& state, std::filesystem::path path) {
  if (!std::filesystem::exists(path)) writeToFile(makeProject(2048, 2048, 40), path);
  for (auto _ : state) {
    Project project = projectFromFile(path);
    benchmark::DoNotOptimize(project.frames().data());
  }
  state.counters["peakRssMB"] = bench::peakResidentMegabytes();
}

void BM_LargeReadBytes(benchmark::State& state, std::filesystem::path path) {
  if (!std::filesystem::exists(path)) writeToFile(makeProject(2048, 2048, 40), path);
  for (auto _ : state)
    benchmark::DoNotOptimize(readBytes(path));
}

// The floor of a write: as many bytes as the project's file holds, written in blocks of 1 MiB
// over a file of that size (as the project's write replaces the file before it), nothing made
// for them.
void writeBytes(const std::filesystem::path& path, std::uintmax_t size) {
  const std::vector<char> block(1 << 20, ' ');
  std::FILE* file = std::fopen(path.string().c_str(), "wb");
  if (!file) throw std::runtime_error("cannot open " + path.string());
  for (std::uintmax_t written = 0; written < size; written += block.size()) {
    const std::size_t count =
        static_cast<std::size_t>(std::min<std::uintmax_t>(block.size(), size - written));
    if (std::fwrite(block.data(), 1, count, file) != count)
      throw std::runtime_error("write failed");
  }
  std::fclose(file);
}

void BM_LargeWriteBytes(benchmark::State& state, std::filesystem::path path) {
  if (!std::filesystem::exists(path)) writeToFile(makeProject(2048, 2048, 40), path);
  const std::uintmax_t size = std::filesystem::file_size(path);
  const std::filesystem::path copy = path.string() + ".bytes";
  writeBytes(copy, size);
  for (auto _ : state)
    writeBytes(copy, size);
  std::filesystem::remove(copy);
}

[[maybe_unused]] const bool kLargeRegistered = [] {
  const char* path = std::getenv("MOSALINT_BENCH_LARGE_FILE");
  if (path == nullptr || *path == '\0') return false;
  benchmark::RegisterBenchmark("BM_ProjectWriteFile/2048x2048x40", BM_LargeProjectWriteFile,
                               std::filesystem::path(path))
      ->Iterations(1)
      ->Unit(benchmark::kSecond);
  benchmark::RegisterBenchmark("BM_ProjectReadFile/2048x2048x40", BM_LargeProjectReadFile,
                               std::filesystem::path(path))
      ->Iterations(1)
      ->Unit(benchmark::kSecond);
  benchmark::RegisterBenchmark("BM_WriteBytes/2048x2048x40", BM_LargeWriteBytes,
                               std::filesystem::path(path))
      ->Iterations(1)
      ->Unit(benchmark::kSecond);
  benchmark::RegisterBenchmark("BM_ReadBytes/2048x2048x40", BM_LargeReadBytes,
                               std::filesystem::path(path))
      ->Iterations(1)
      ->Unit(benchmark::kSecond);
  return true;
}();

}  // namespace
}  // namespace mosalint
