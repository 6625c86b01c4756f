#pragma once
// The parameters with which the host has the choice channel prepared in the
// Zr store ahead of time: a JSON text, section "Business" key
// "ChoicePreloadParams" of the client store (kind 0), empty by default.
#include <string>

namespace business {

std::wstring GetChoicePreloadParams();

}  // namespace business
