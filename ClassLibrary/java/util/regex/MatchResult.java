package java.util.regex;

/** The result of a match: the bounds of the whole match and of each capturing group. */
public interface MatchResult {
    int start();

    int start(int group);

    int end();

    int end(int group);

    String group();

    String group(int group);

    int groupCount();
}
