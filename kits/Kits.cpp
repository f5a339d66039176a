// The kits library needs one translation unit until the controller and menu kits land.
namespace hari::kits {}
