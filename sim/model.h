#pragma once

#include <optional>
#include <string_view>

namespace sim
{

// The instruments the simulator can stand for.
enum class Model { OX2, OX4, OX6, MTX2, MTX4 };

// "ox2", "ox4", "ox6", "mtx2", "mtx4", in any case; nothing for another name.
std::optional<Model> ModelFromName(std::string_view name);
std::string_view ModelName(Model model);

// The "*IDN?" reply, without its line end. Each one is picked so that the
// program's recognition (family, OX6, channel count) lands on this model.
std::string_view ModelIdentity(Model model);

// The MTX dialect: MTX instruments and the OX6, which speaks it too.
bool SpeaksMtx(Model model);
int ChannelCount(Model model);

// How the model ends its reply lines: CR on the OX family, CR LF in the MTX dialect.
std::string_view LineEnd(Model model);

} // namespace sim
