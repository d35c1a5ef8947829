/* A library without the plug-in entry point. */
__attribute__((visibility("default"))) int pluginHostNoEntry = 1;
