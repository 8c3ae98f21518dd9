// The target that compiles the test suites' precompiled header (TestPch.h).
