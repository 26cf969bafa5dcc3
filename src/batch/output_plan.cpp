#include "batch/output_plan.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <utility>

#include "archive/parallel_runner.h"

namespace cz {
namespace {

namespace fs = std::filesystem;

// The path with links and "." and ".." resolved as far as it exists.
std::string ResolvedPath(const std::string& path) {
  std::error_code error;
  fs::path resolved = fs::weakly_canonical(path, error);
  if (error) resolved = fs::absolute(path, error).lexically_normal();
  return resolved.string();
}

// The identity of an existing file: device and inode, the same for every name and hard link.
using FileIdentity = std::pair<dev_t, ino_t>;

// Standard input ("-") is the file or pipe it is connected to.
bool IdentityOf(const std::string& path, FileIdentity& identity) {
  struct stat status {};
  const int result =
      path == kStandardInputPath ? ::fstat(STDIN_FILENO, &status) : ::stat(path.c_str(), &status);
  if (result != 0) return false;
  identity = {status.st_dev, status.st_ino};
  return true;
}

std::string LowerCaseAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// The input files, by identity and by resolved path, each to its name as given.
class InputFiles {
 public:
  // Each file's identity and resolved path are taken on the workers (some system calls each,
  // for every file of an archive), and kept in the order given: a name of a file given twice
  // is its first.
  InputFiles(const std::vector<std::string>& files, unsigned workers) {
    struct Seen {
      std::optional<FileIdentity> identity;
      std::optional<std::string> resolved;
    };
    RunInInputOrder<Seen>(
        files.size(), workers,
        [&](std::size_t i) {
          Seen seen;
          FileIdentity identity;
          if (IdentityOf(files[i], identity)) seen.identity = identity;
          if (files[i] != kStandardInputPath) seen.resolved = ResolvedPath(files[i]);
          return seen;
        },
        [&](std::size_t i, Seen&& seen) {
          if (seen.identity) by_identity_.emplace(*seen.identity, files[i]);
          if (seen.resolved) by_path_.emplace(std::move(*seen.resolved), files[i]);
        });
  }

  // The input that `output` would replace, or nothing.
  const std::string* Replaced(const std::string& output) const {
    FileIdentity identity;
    if (IdentityOf(output, identity)) {
      if (const auto found = by_identity_.find(identity); found != by_identity_.end()) {
        return &found->second;
      }
    }
    if (const auto found = by_path_.find(ResolvedPath(output)); found != by_path_.end()) {
      return &found->second;
    }
    return nullptr;
  }

 private:
  std::map<FileIdentity, std::string> by_identity_;
  std::map<std::string, std::string> by_path_;
};

// The folder outputs of every input; two inputs whose names differ only in case would meet on a
// file system that does not tell case apart, so they are refused too.
std::vector<FolderOutputs> FolderOutputsOf(const BatchOptions& options) {
  const fs::path folder(*options.out_dir);
  std::vector<FolderOutputs> outputs;
  std::map<std::string, std::string> first_with_name;
  for (const std::string& file : options.files) {
    if (file == kStandardInputPath) {
      throw OutputPlanError("standard input ('-') has no name to give its outputs in " +
                            *options.out_dir + "; save it to a file NAME.pzd first");
    }
    const std::string name = OutputNameOf(file);
    if (name.empty()) {
      throw OutputPlanError(file + ": names no file, so it gives no name to its outputs");
    }
    const auto [first, inserted] = first_with_name.emplace(LowerCaseAscii(name), file);
    if (!inserted) {
      throw OutputPlanError(first->second + " and " + file + " would both write " + name +
                            ".* in " + *options.out_dir + "; rename one or run them apart");
    }
    outputs.push_back({(folder / (name + ".txt")).string(), (folder / (name + ".json")).string(),
                       (folder / (name + ".png")).string()});
  }
  return outputs;
}

// Every file the batch may write, with the option that asked for it.
std::vector<std::pair<std::string, std::string>> OutputsOf(const BatchOptions& options,
                                                           const OutputPlan& plan) {
  std::vector<std::pair<std::string, std::string>> outputs;
  if (options.json_path && *options.json_path != kStandardOutputPath) {
    outputs.emplace_back(*options.json_path, "--json");
  }
  if (options.summary_path && *options.summary_path != kStandardOutputPath) {
    outputs.emplace_back(*options.summary_path, "--summary");
  }
  if (options.picture_path && *options.picture_path != kStandardOutputPath) {
    outputs.emplace_back(*options.picture_path, "--picture");
  }
  if (options.trend_path) outputs.emplace_back(*options.trend_path, "--trend");
  if (options.store_path) outputs.emplace_back(*options.store_path, "--store");
  for (const FolderOutputs& folder : plan.folder_outputs) {
    outputs.emplace_back(folder.results_text, "--out-dir");
    outputs.emplace_back(folder.document, "--out-dir");
    if (options.pictures) outputs.emplace_back(folder.picture, "--pictures");
  }
  return outputs;
}

// An output file can be written where its folder exists and lets us write, and where the path
// is no folder itself; checked before any file runs, so that a mistyped path fails at once.
// The output folder, created before the first file runs, counts as there.
void CheckWritable(const std::string& path, const std::string& option,
                   const std::optional<std::string>& out_dir) {
  std::error_code error;
  const fs::path file(path);
  if (fs::is_directory(file, error)) {
    throw OutputPlanError(path + " (" + option + ") is a folder, not a file");
  }
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  if (out_dir && ResolvedPath(folder.string()) == ResolvedPath(*out_dir)) return;
  if (!fs::is_directory(folder, error)) {
    throw OutputPlanError(path + " (" + option + "): cannot write: the folder " + folder.string() +
                          " does not exist");
  }
  const bool exists = fs::exists(file, error);
  // A results store that is there is read from even when it cannot be written.
  if (exists && option == "--store") return;
  if (::access((exists ? file : folder).c_str(), W_OK) != 0) {
    throw OutputPlanError(path + " (" + option + "): cannot write: permission denied");
  }
}

void CheckOutputs(const std::vector<std::pair<std::string, std::string>>& outputs,
                  const InputFiles& inputs, const std::optional<std::string>& out_dir) {
  std::map<std::string, std::string> first_writer;
  for (const auto& [path, option] : outputs) {
    if (const std::string* input = inputs.Replaced(path)) {
      throw OutputPlanError(path + " (" + option + ") is the input file " + *input +
                            "; an input is never written over");
    }
    if (option != "--out-dir" && option != "--pictures") CheckWritable(path, option, out_dir);
    const auto [first, inserted] = first_writer.emplace(ResolvedPath(path), option);
    if (!inserted) {
      throw OutputPlanError(path + " would be written twice (" + first->second + " and " + option +
                            ")");
    }
  }
}

}  // namespace

std::string OutputNameOf(const std::string& input_path) {
  const fs::path file = fs::path(input_path).filename();
  if (file.empty() || file == "." || file == "..") return "";
  return file.stem().string();
}

OutputPlan PlanOutputs(const BatchOptions& options) {
  OutputPlan plan;
  if (options.out_dir) plan.folder_outputs = FolderOutputsOf(options);
  CheckOutputs(OutputsOf(options, plan), InputFiles(options.files, std::max(1u, options.jobs)),
               options.out_dir);
  return plan;
}

}  // namespace cz
