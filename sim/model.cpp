/*
 * Keeps the fixed facts of the models in one table, from which the lookups by name and by model
 * are answered. Control code elsewhere asks for the dialect or the channel count instead of
 * testing for single models, so a model's behaviour follows from its row.
 */
#include "sim/model.h"

#include "sim/command_text.h"

#include <algorithm>
#include <array>

namespace sim
{

namespace
{

struct ModelInfo {
    Model model;
    std::string_view name;
    std::string_view identity;
    bool mtx;
    int channels;
};

// The size is written out and has to grow with a new row. The OX6 row has the MTX flag set despite
// its name.
constexpr std::array<ModelInfo, 5> kModels{{
    {Model::OX2, "ox2", "KOVALT,OX8050,SN012357,V2.1", false, 2},
    {Model::OX4, "ox4", "KOVALT,OX8104-4,SN012357,V2.1", false, 4},
    {Model::OX6, "ox6", "KOVALT,OX6062,SN012357,V1.0", true, 2},
    // No digit 4 anywhere: the program would take any 4 for a four-channel MTX.
    {Model::MTX2, "mtx2", "KOVALT,MTX3352,SN012357,V1.03", true, 2},
    {Model::MTX4, "mtx4", "KOVALT,MTX3354,SN012357,V1.03", true, 4},
}};

const ModelInfo& Info(Model model)
{
    // The result is used without a test for the end, so each value of Model must have its row.
    return *std::find_if(kModels.begin(), kModels.end(),
                         [model](const ModelInfo& m) { return m.model == model; });
}

bool SameLetters(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return UpperAscii(x) == UpperAscii(y);
           });
}

} // namespace

std::optional<Model> ModelFromName(std::string_view name)
{
    for (const ModelInfo& m : kModels) {
        if (SameLetters(m.name, name)) return m.model;
    }
    return std::nullopt;
}

std::string_view ModelName(Model model)
{
    return Info(model).name;
}
std::string_view ModelIdentity(Model model)
{
    return Info(model).identity;
}
bool SpeaksMtx(Model model)
{
    return Info(model).mtx;
}
int ChannelCount(Model model)
{
    return Info(model).channels;
}
std::string_view LineEnd(Model model)
{
    // Follows the dialect and not the name, so the OX6 ends its lines with CR LF.
    return SpeaksMtx(model) ? "\r\n" : "\r";
}

} // namespace sim
