/*
 * Reads the pacing settings from a JSON file, gathering faults in one list that is logged at the
 * end, so one bad key does not stop the others from being read.
 */
#include "engine/ads/AdSettings.h"

#include "engine/core/JsonFile.h"

#include <cmath>
#include <fmt/format.h>

namespace hari {

bool AdSettings::load(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file))
        return true;
    DataErrors errors;
    const std::optional<nlohmann::json> read = readJsonFile(file, errors);
    if (read && !read->is_object())
        errors.add(file.string(), "expected an object of settings");
    if (read && read->is_object())
        for (const auto& [key, value] : read->items()) {
            if (key != "interstitialInterval") {
                errors.add(file.string(), {}, key, "is not a setting (expected \"interstitialInterval\")");
                continue;
            }
            // The type test comes first because get() throws on a string or null; 0 passes, -1
            // does not.
            if (value.is_number() && value.get<double>() >= 0.0 && std::isfinite(value.get<double>())) {
                interstitialInterval = value.get<float>();
                continue;
            }
            // Assigned again so that a value from an earlier load does not outlive a bad one.
            interstitialInterval = defaultInterstitialInterval;
            errors.add(file.string(), {}, key,
                       fmt::format("expected seconds, 0 or more; {} s are used", defaultInterstitialInterval));
        }
    errors.log();
    return errors.empty();
}

} // namespace hari
