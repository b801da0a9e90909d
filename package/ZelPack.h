// Unit ZelPack: the package module that holds every unit of the package. Loaded with
// vcl::LoadPackage it starts its units in the order uCalendar, DateEdit, ZelMekADODataSet,
// ZelMekComponents, ZelPack; a form designer then has each unit's Register put its components
// on the palette page "Zelkora". A program linked with the library uses the classes directly.
#pragma once

namespace zel {

// The palette page every unit registers its components on.
inline constexpr const char* PalettePage = "Zelkora";

}  // namespace zel
