#!/bin/sh
# The synthesizer of the screen reader tests: yasr writes its commands here ("q {text}" for
# each text it speaks), and they are appended to the log the test named.
exec cat >> "$ZUD_SPEECH_LOG"
