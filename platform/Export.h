#pragma once

// The whole build hides its symbols; a component library marks its one public class
// with this, and nothing else.
#define TARVENHOLD_EXPORT __attribute__((visibility("default")))
