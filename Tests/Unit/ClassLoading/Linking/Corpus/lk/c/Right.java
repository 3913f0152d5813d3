package lk.c;

public class Right extends Left {
}
