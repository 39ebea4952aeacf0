// Preparing a quote for the grid: the set of characters that end words, and
// the rewriting of a quote text into words separated by single DelimiterChar.
// DelimiterSet is built once, from the DelimiterChar in force at start-up,
// and is not rebuilt when the setting changes later.
#pragma once

// Fills DelimiterSet: the blank, the punctuation marks ! " # $ % & ( ) * + , -
// . / : ; = ? @ \ ^ _ ` | ~ and the current DelimiterChar.
void BuildDelimiterSet();

// Rewrites a ZText in place: every DelimiterSet character becomes
// DelimiterChar, runs of DelimiterChar shrink to one, and the text is made to
// begin with one. Running it on a prepared text changes nothing.
void PrepareQuote(char* text);
