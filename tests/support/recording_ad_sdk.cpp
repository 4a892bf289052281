/*
 * Turns each SDK call into one line of text on a shared list, so a test can compare or count the
 * whole exchange as strings. Readiness questions read the sets the test fills, and a show takes
 * its unit out of the matching set, so the next question answers false until the test inserts the
 * unit again. Loads leave those sets alone and raise no event: the test decides when a load has
 * succeeded or failed.
 */
#include "support/recording_ad_sdk.h"

#include <sstream>

namespace velmora::testing {

namespace {
std::string Quoted(const std::string& s) {
    return s.empty() ? "\"\"" : s;
}
}  // namespace

// Compares the whole text, arguments included: "LoadInterstitial" alone does not match
// "LoadInterstitial u". Use CountPrefix to count a call whatever its arguments.
int RecordingAdSdk::Count(const std::string& call) const {
    int n = 0;
    for (auto& c : calls) n += c == call ? 1 : 0;
    return n;
}

int RecordingAdSdk::CountPrefix(const std::string& prefix) const {
    int n = 0;
    // Searching backwards from position 0 can match only at the start, so this is a starts-with
    // test. An empty prefix counts all calls.
    for (auto& c : calls) n += c.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

void RecordingAdSdk::SetSdkKey(const std::string& key) {
    calls.push_back("SetSdkKey");
    sdkKey = key;
}

void RecordingAdSdk::InitializeSdk() {
    calls.push_back("InitializeSdk");
}

void RecordingAdSdk::SetHasUserConsent(bool consent) {
    calls.push_back(std::string("SetHasUserConsent ") + (consent ? "true" : "false"));
}

void RecordingAdSdk::LoadInterstitial(const std::string& unit) {
    calls.push_back("LoadInterstitial " + unit);
}

bool RecordingAdSdk::IsInterstitialReady(const std::string& unit) const {
    calls.push_back("IsInterstitialReady " + unit);
    return interstitialReady.count(unit) > 0;
}

void RecordingAdSdk::ShowInterstitial(const std::string& unit, const std::string& placement,
                                      const std::string& customData) {
    calls.push_back("ShowInterstitial " + unit + " " + Quoted(placement) + " " + Quoted(customData));
    // Erasing a unit that was not ready does nothing, so a show without a loaded ad is still
    // recorded and does not fail.
    interstitialReady.erase(unit);
}

void RecordingAdSdk::LoadRewardedAd(const std::string& unit) {
    calls.push_back("LoadRewardedAd " + unit);
}

bool RecordingAdSdk::IsRewardedAdReady(const std::string& unit) const {
    calls.push_back("IsRewardedAdReady " + unit);
    return rewardedReady.count(unit) > 0;
}

void RecordingAdSdk::ShowRewardedAd(const std::string& unit, const std::string& placement,
                                    const std::string& customData) {
    calls.push_back("ShowRewardedAd " + unit + " " + Quoted(placement) + " " + Quoted(customData));
    rewardedReady.erase(unit);
}

void RecordingAdSdk::CreateBanner(const std::string& unit, BannerPosition position) {
    calls.push_back("CreateBanner " + unit + " " + BannerPositionName(position));
}

void RecordingAdSdk::SetBannerBackgroundColor(const std::string& unit, Color c) {
    std::ostringstream s;
    // A stream writes a floating-point 0.5 as 0.5, where std::to_string would give 0.500000.
    s << "SetBannerBackgroundColor " << unit << " " << c.r << " " << c.g << " " << c.b << " " << c.a;
    calls.push_back(s.str());
}

void RecordingAdSdk::ShowBanner(const std::string& unit) {
    calls.push_back("ShowBanner " + unit);
}

}  // namespace velmora::testing
