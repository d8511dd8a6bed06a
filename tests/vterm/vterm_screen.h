// Placeholder until the libvterm helpers land.
#pragma once
