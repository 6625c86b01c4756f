#pragma once
// The file names of the host's and the system's modules: what the plug-in
// loads and creates objects from, and what each stand-in registers its
// classes under. One constant per file name.
inline constexpr const wchar_t* kBriscoModuleName = L"Brisco.dll";
inline constexpr const wchar_t* kDromelModuleName = L"Dromel.dll";
inline constexpr const wchar_t* kKestleModuleName = L"Kestle.dll";
inline constexpr const wchar_t* kKeyloModuleName = L"Keylo.dll";
inline constexpr const wchar_t* kLumenfoldModuleName = L"Lumenfold.dll";
inline constexpr const wchar_t* kLumenkitModuleName = L"Lumenkit.dll";
inline constexpr const wchar_t* kMivoDownloadModuleName = L"MivoDownload.dll";
inline constexpr const wchar_t* kMivoMainModuleName = L"MivoMainModule.dll";
inline constexpr const wchar_t* kMordantModuleName = L"Mordant.dll";
inline constexpr const wchar_t* kOle32ModuleName = L"ole32.dll";
inline constexpr const wchar_t* kOxBaseModuleName = L"OxBase.dll";
inline constexpr const wchar_t* kPaviseModuleName = L"Pavise.dll";
inline constexpr const wchar_t* kTaboraModuleName = L"Tabora.dll";
inline constexpr const wchar_t* kVantorModuleName = L"Vantor.dll";
inline constexpr const wchar_t* kZrDataPluginModuleName = L"ZrDataPlugin.dll";
inline constexpr const wchar_t* kZrVideoStoreModuleName = L"ZrVideoStore.dll";
