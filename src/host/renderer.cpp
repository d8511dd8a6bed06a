#include "host/renderer.h"

std::string RenderFrame(const Frame*, const Frame&, const TerminalCaps&) {
  return {};
}
std::string RenderSizeNotice(int, int, const TerminalCaps&) {
  return {};
}
std::string RenderFinalScreen(const Frame&, const TerminalCaps&) {
  return {};
}
