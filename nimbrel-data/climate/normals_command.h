#pragma once
// nimbrel-data normals: the observer's own normals of each calendar month and of the year.
#include <CLI/CLI.hpp>

namespace nimbrel::companion::climate {

void AddNormalsCommand(CLI::App& app);

}  // namespace nimbrel::companion::climate
